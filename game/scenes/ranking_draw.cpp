// The rankings screen's drawing: the difficulty prompt, each set's header and
// entry rows twice (at their opacity, then additively at their flash), the
// sweep bar; the row steps that move rows through their states; and the large
// letters of the header's title.
#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/common.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/scenes/common.h"
#include "game/scenes/globals.h"
#include "game/scenes/scenes.h"
#include "game/stage/globals.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace scenes;

namespace {

// The draw's guest stack: the text record (x, y, third word, two scales),
// the text buffer, the arrow buffer and the sweep bar's vertices.
inline constexpr uint32_t kDrawFrame = 632, kRecord = 20, kBuffer = 276, kArrow = 280, kVertices = 344;

// The three members are guest addresses inside rankingDraw's stack frame, so header and entry
// write to the same record and buffer through these helpers. A text has to be drawn as soon as it
// is placed or formatted, because the next one reuses the storage.
struct Draw {
  uint32_t record, buffer, arrow;
  void place(float x, float y) const { screenPlace(1, gptr<float>(record), x, y); }
  void text(uint32_t mode, uint32_t string) const { textDraw(mode, gptr<uint8_t>(string), gptr<float>(record), 0); }
  // w has room for three words, which is the most a caller may pass; the settings and the longer
  // form of the date use all three.
  void format(uint32_t mode, uint32_t fmt, std::initializer_list<uint32_t> words) const {
    uint32_t w[3] = {};
    uint32_t n = 0;
    for (const uint32_t v : words)
      w[n++] = v;
    format_words(gptr<char>(buffer), fmt, w, n);
    text(mode, buffer);
  }
};

// m is 0 in the opacity pass and 0x01000000 in the flash pass, and is ORed into the text modes.
// The sprites at the end use the fixed mode 0x2100000C, which already has that bit, so between the
// passes only their alpha differs.
void header(const Draw& d, uint32_t w, uint32_t t, uint32_t difficulty, float y, uint32_t m, bool settings) {
  wrf_raw(d.record, lit(0x8C0C7B8C));
  wrf_raw(d.record + 4, y);
  guest::write32(d.record + 8, guest::read32(0x8C0C7B80));
  rankingTextDraw(m | 0x20000000, gptr<float>(d.record), gptr<uint8_t>(kRankingFiles));
  d.place(lit(0x8C0C7BAC), y + lit(0x8C0C7BA8));
  d.text(m | 0x24000000, 0x8C109911);
  d.place(lit(0x8C0C7BB4), y + lit(0x8C0C7BA8));
  d.text(m | 0x24000000, guest::read32(0x8C109704 + 4 * difficulty));
  d.place(0.0f, y + lit(0x8C0C7BB8));
  // Twelve table names fill 0x8C1096D4 to 0x8C109703, directly followed by the three difficulty
  // names and then the sprite records at 0x8C109710. So t must stay within 0 to 11 and difficulty
  // within 0 to 2: t = 12 would read the first difficulty name.
  d.text(m | 0x24000100, guest::read32(0x8C1096D4 + 4 * t));
  // The arrows appear only while a table can be chosen. The low six bits of the blink counter make
  // a cycle of 64 draws, hidden from 0 to 16 and shown from 17 to 63.
  if (guest::read8(w + kRsBrowsing) != 0 && rs16(w + kRsState) == 4 && guest::read16(w + kRsLeaving) == 0 &&
      (guest::read8(w + kRsBlink) & 63) >= 17) {
    guest::write8(d.arrow, 0x7C);
    guest::write8(d.arrow + 1, 0);
    d.place(0.0f, y + lit(0x8C0C7BB8) - lit(0x8C0C7BC0));
    d.text(m | 0x24000100, d.arrow);
    guest::write8(d.arrow, 0x7D);
    d.place(0.0f, y + lit(0x8C0C7BB8) + lit(0x8C0C7BC0));
    d.text(m | 0x24000100, d.arrow);
    clipOff();
  }
  // The sprite records come in pairs of 24 bytes, three words for the horizontal screen and then
  // three for the vertical one, so adding 12 selects the second.
  const uint32_t turned = vertical_screen() ? 12 : 0;
  const bool whole = t == 0 || t == 6;
  spriteDraw(0x2100000C, 0x20100, gptr<float>((whole ? 0x8C109710 : 0x8C109740) + turned), 0);
  spriteDraw(0x2100000C, whole ? 0x20101 : 0x20102, gptr<float>((whole ? 0x8C109728 : 0x8C109758) + turned), 0);
  if (!settings)
    spriteDraw(0x2100000C, 0x20103, gptr<float>(0x8C109770 + turned), 0);
}

void entry(const Draw& d, uint32_t t, uint32_t difficulty, uint32_t r, float y, uint32_t m, bool settings) {
  // An entry takes 16 bytes, a table 20 entries (320 bytes) and a difficulty 12 tables (3840
  // bytes). Difficulty 1, table 6, row 3 lies 3840 + 1920 + 32 = 5792 bytes in. Row 0 is the
  // header, so r must be at least 1.
  const uint32_t e = stage::kRankingTables + difficulty * 3840 + t * 320 + (r - 1) * 16;
  guest::write32(d.record + 8, guest::read32(0x8C0C7D04));
  const uint32_t mode = m | 0x24000200;
  d.place(lit(0x8C0C7D10), y);
  if (r <= 3)
    d.text(mode, r == 1 ? 0x8C109913 : r == 2 ? 0x8C109917 : 0x8C10991B);
  else
    d.format(mode, 0x8C10991F, {r});
  const uint32_t score = guest::read32(e + kEntryScore);
  if (t == 0 || t == 6) {
    d.place(lit(0x8C0C7FF8), y);
    d.format(mode, 0x8C109932, {score});
  } else {
    const uint32_t chain = guest::read16(e + kEntryChain);
    d.place(lit(0x8C0C7E44), y);
    d.format(mode, chain <= 99 ? 0x8C109924 : 0x8C10992C, {score, chain});
  }
  const uint8_t chapter = guest::read8(e + kEntryChapter);
  // 255 marks an entry with no chapter to show. It has to be caught before the lookup, since the
  // pointer table holds six words, up to the next table at 0x8C1097A0.
  if (chapter != 255) {
    d.place(lit(0x8C0C8018), y);
    d.text(mode, guest::read32(0x8C109788 + 4u * chapter));
  }
  if (settings) {
    guest::write_float(d.record + 12, 1.0f);
    guest::write_float(d.record + 16, 1.0f);
    d.place(lit(0x8C0C823C), y);
    d.format(m | 0x20000002, 0x8C109951,
             {guest::read32(0x8C1097A0 + 4u * guest::read8(e + kEntrySetting)), guest::read8(e + kEntryLives),
              guest::read32(0x8C1097A8 + 4u * guest::read8(e + kEntryExtend))});
    if (guest::read8(e + kEntryMark) != 0) {
      d.place(lit(0x8C0C826C), y);
      d.text(mode, 0x8C10995D);
    }
    // The settings take the place of the name and date, so the row ends here.
    return;
  }
  // The name is copied out so that a terminator can be added. The 16-byte entry has no room for
  // one: score 4, chain 2, name 3 and seven single bytes fill it.
  for (uint32_t i = 0; i < 3; ++i)
    guest::write8(d.buffer + i, guest::read8(e + kEntryName + i));
  guest::write8(d.buffer + 3, 0);
  d.place(lit(0x8C0C8020), y);
  d.text(mode, d.buffer);
  guest::write32(d.record + 12, guest::read32(0x8C0C8034));
  guest::write_float(d.record + 16, 1.0f);
  d.place(lit(0x8C0C8030), y);
  const uint8_t date = guest::read8(e + kEntryDate), day = guest::read8(e + kEntryDay);
  // The high four bits hold the first number less 2 and the low four the second: 0x3B gives 5 and
  // 11, followed by the day. A high part of 15 means there is no first number, and the shorter
  // format is used.
  if ((date >> 4) != 15)
    d.format(m | 0x20000202, 0x8C109942, {static_cast<uint32_t>((date >> 4) + 2), date & 15u, day});
  else
    d.format(m | 0x20000202, 0x8C109935, {date & 15u, day});
}

void sweep_bar(const Draw& d, uint32_t w, uint32_t vertices) {
  const int16_t phase = rs16(w + kRsPhase);
  if (phase != 0 && phase != 2)
    return;
  const float pos = guest::read_float(w + kRsSweep);
  const bool first = phase == 0;
  // The position grows in phase 0 and falls in phase 2, so the trailing edge is taken on the
  // opposite side in each.
  const float trail = first ? pos - lit(0x8C0C8308) : pos + lit(0x8C0C83CC);
  const float left = lit(first ? 0x8C0C830C : 0x8C0C83D0), right = lit(first ? 0x8C0C8318 : 0x8C0C83DC);
  // The corners run left, right, left, right because njDrawPolygon takes its vertices as a
  // triangle strip. The first two lie on the trailing edge with alpha 0 and the last two on the
  // leading edge with alpha 0x7F, which makes the bar fade out behind itself.
  const float xs[4] = {left, right, left, right}, ys[4] = {trail, trail, pos, pos};
  for (uint32_t i = 0; i < 4; ++i) {
    const uint32_t v = vertices + 16 * i;
    screenPlace(1, gptr<float>(v), xs[i], ys[i]);
    guest::write32(v + 8, guest::read32(0x8C0C8270));
    guest::write32(v + 12, i < 2 ? 0x00FFFFFF : 0x7FFFFFFF);
  }
  (void)d;
  spriteMode(0x01000000);
  njDrawPolygon(gptr<float>(vertices), 4, 1);
}

} // namespace

void rankingDraw(gptr<uint8_t> work) {
  CARRIED_ENTRY("rankingDraw", kRankingDraw, work);
  carried::StackFrame frame(kDrawFrame);
  const uint32_t top = frame.top();
  // The areas lie directly below one another: 20 bytes of record, 256 of buffer, 4 for the arrow
  // and 64 for four vertices of 16 bytes. Enlarging one means moving those beneath it.
  const Draw d{top - kRecord, top - kBuffer, top - kArrow};
  const uint32_t w = work.addr;
  const bool browsing = guest::read8(w + kRsBrowsing) != 0;
  const bool settings =
      (guest::read8(core::kDemoFlag) == 0 || browsing) && ((pad_held(0) | pad_held(1)) & 0x30000) != 0;
  // The counter is a byte, and its wrap at 256 falls on a whole number of 64-draw cycles, so the
  // blinking does not jump.
  guest::write8(w + kRsBlink, static_cast<uint8_t>(guest::read8(w + kRsBlink) + 1));
  if (browsing && guest::read8(w + kRsDifficultyChange) != 0 && rs16(w + kRsState) == 4 &&
      guest::read16(w + kRsLeaving) == 0 && (guest::read8(w + kRsBlink) & 63) >= 17) {
    const uint8_t diff = guest::read8(core::kDifficulty);
    // The arrays below have three elements, so a difficulty above 2 draws no prompt.
    if (diff <= 2) {
      static constexpr uint32_t first[3] = {0x8C1098E1, 0x8C1098EF, 0x8C1098FB};
      static constexpr uint32_t second[3] = {0x8C1098E7, 0x8C1098F5, 0x8C109903};
      static constexpr uint32_t vy[3] = {0x8C0C7704, 0x8C0C774C, 0x8C0C7900};
      static constexpr uint32_t vx[3] = {0x8C0C770C, 0x8C0C7754, 0x8C0C7908};
      static constexpr uint32_t hx[3] = {0x8C0C7628, 0x8C0C7668, 0x8C0C76A8};
      if (!vertical_screen()) {
        text_printf(1.0f, 2.0f, first[diff], nullptr, 0);
        text_printf(lit(hx[diff]), 2.0f, second[diff], nullptr, 0);
      } else {
        text_printf(2.0f, lit(vy[diff]), first[diff], nullptr, 0);
        text_printf(lit(vx[diff]), lit(vy[diff]), second[diff], nullptr, 0);
      }
    }
    clipOff();
  }
  for (uint32_t set = 0; set < 2; ++set) {
    // A negative number means the set shows no table. It must be skipped before t is made unsigned
    // and used as an index.
    const int16_t t = rs16(w + kRsTable + 2 * set);
    if (t < 0)
      continue;
    const uint32_t difficulty = static_cast<uint16_t>(rs16(w + kRsDifficulty + 2 * set));
    for (uint32_t r = 0; r < kRowCount; ++r) {
      const uint32_t row = w + kRsRows + kRowSetSize * set + kRowSize * r;
      for (uint32_t pass = 0; pass < 2; ++pass) {
        const uint8_t level = guest::read8(row + (pass == 0 ? kRowOpacity : kRowFlash));
        if (level == 0)
          continue;
        // The level goes into a global before the row is drawn, so it is written anew for each
        // pass. A row at opacity 90 and flash 90 is drawn twice, both times with alpha 90. The
        // sweep bar carries its own alpha in its vertex colours.
        guest::write8(draw::kSpriteAlpha, level);
        const uint32_t m = pass == 0 ? 0 : 0x01000000;
        const float y = guest::read_float(row + kRowY);
        if (r == 0)
          header(d, w, static_cast<uint32_t>(t), difficulty, y, m, settings);
        else
          entry(d, static_cast<uint32_t>(t), difficulty, r, y, m, settings);
      }
    }
  }
  sweep_bar(d, w, top - kVertices);
}

void rankingTextDraw(uint32_t mode, gptr<float> position, gptr<uint8_t> text) {
  CARRIED_ENTRY("rankingTextDraw", kRankingTextDraw, mode, position, text);
  carried::StackFrame frame(288);
  // The pen position is kept in a record of its own, so the caller's position is left as it was
  // while the letters advance.
  const uint32_t record = frame.top() - 12;
  const float a = lit(0x8C0C7398);
  wrf_raw(record, guest::read_float(position.addr) + a + lit(0x8C0C739C));
  wrf_raw(record + 4, guest::read_float(position.addr + 4) - a + lit(0x8C0C73A0));
  guest::write32(record + 8, guest::read32(position.addr + 8));
  // Bounded as the text draws are: a string runs at most kMaxTextBytes.
  for (uint32_t i = 0; i < draw::kMaxTextBytes; ++i) {
    const uint8_t c = guest::read8(text.addr + i);
    if (c == 0)
      break;
    // The sprite numbers follow the character codes: 'A' (0x41) gives 0x20000, '[' gives 0x2001A,
    // and '0' gives 0x11800. Other characters draw nothing but still move the pen, so a space
    // leaves a gap.
    if (c >= 0x41 && c <= 0x5B)
      spriteDraw(mode, 0x1FFBF + c, gptr<float>(record), 0);
    else if (c >= '0' && c <= '9')
      spriteDraw(mode, 0x117D0 + c, gptr<float>(record), 0);
    wrf_raw(record, guest::read_float(record) + lit(c == 'I' ? 0x8C0C73A8 : 0x8C0C73AC));
  }
}

// Treats the sweep as a band from position to position + width and a row as one from its y to y +
// 2k, and compares the distance of their centres with the sum of their half sizes. With k = 10,
// position 100 and width 40, a row at y 130 has centres 20 apart against a reach of 30, so it is
// hit.
void rankingRowsSweep(float position, float width, uint32_t rows) {
  CARRIED_ENTRY("rankingRowsSweep", kRankingRowsSweep, position, width, rows);
  const float k = lit(0x8C0C7444);
  const float half = width / 2.0f;
  for (uint32_t r = 0; r < kRowCount; ++r) {
    const uint32_t row = rows + kRowSize * r;
    const int16_t state = rs16(row + kRowState);
    // Only resting rows are started: hidden (0) goes to appearing (1), shown (3) to vanishing (4).
    // Rows in motion are left alone, so a band that covers a row for several frames does not push
    // it on while it fades.
    if (state != 0 && state != 3)
      continue;
    const float gap = (position + half) - (guest::read_float(row + kRowY) + k);
    const float reach = (half < 0.0f ? -half : half) + k;
    if ((gap < 0.0f ? -gap : gap) <= reach)
      ws16(row + kRowState, static_cast<int16_t>(state + 1));
  }
}

void rankingRowsFade(uint32_t rows) {
  CARRIED_ENTRY("rankingRowsFade", kRankingRowsFade, rows);
  for (uint32_t r = 0; r < kRowCount; ++r) {
    const uint32_t row = rows + kRowSize * r;
    const uint8_t opacity = guest::read8(row + kRowOpacity), flash = guest::read8(row + kRowFlash);
    switch (rs16(row + kRowState)) {
    case 1: {
      // The step is cut to what is left, as 252 + 18 would wrap the byte. From 0 it takes 14 steps
      // of 18 and one of 3, so 255 is reached on the 15th call. Opacity and flash both start at 0
      // here, so testing the flash is enough for the two.
      guest::write8(row + kRowOpacity, static_cast<uint8_t>(opacity + (255 - opacity < 18 ? 255 - opacity : 18)));
      const uint8_t f = static_cast<uint8_t>(flash + (255 - flash < 18 ? 255 - flash : 18));
      guest::write8(row + kRowFlash, f);
      if (f == 255)
        ws16(row + kRowState, 2);
      break;
    }
    case 2: {
      // The flash dies away over 11 calls, ten of 24 and one of 15, while the opacity stays at
      // 255.
      const uint8_t f = static_cast<uint8_t>(flash - (flash < 24 ? flash : 24));
      guest::write8(row + kRowFlash, f);
      if (f == 0)
        ws16(row + kRowState, 3);
      break;
    }
    case 4: {
      const uint8_t o = static_cast<uint8_t>(opacity - (opacity < 18 ? opacity : 18));
      guest::write8(row + kRowOpacity, o);
      if (o == 0)
        ws16(row + kRowState, 0);
      break;
    }
    default:
      break;
    }
  }
}

// Puts moving rows straight into the resting state they were heading for. browsing calls it before
// a new sweep, because rankingRowsSweep passes over rows in states 1, 2 and 4. State 4 needs no
// flash reset: the flash reached 0 before state 3.
void rankingRowsSettle(uint32_t rows) {
  CARRIED_ENTRY("rankingRowsSettle", kRankingRowsSettle, rows);
  for (uint32_t r = 0; r < kRowCount; ++r) {
    const uint32_t row = rows + kRowSize * r;
    const int16_t state = rs16(row + kRowState);
    if (state == 1 || state == 2) {
      ws16(row + kRowState, 3);
      guest::write8(row + kRowOpacity, 255);
      guest::write8(row + kRowFlash, 0);
    } else if (state == 4) {
      ws16(row + kRowState, 0);
      guest::write8(row + kRowOpacity, 0);
    }
  }
}

} // namespace game
