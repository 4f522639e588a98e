// The name entry of a ranked player: three characters picked from a cyclic
// row of 46 keys, a time-out, the filter of forbidden names, and its drawing.
#include "game/stage/common.h"
#include <cstdio>

#include "sdk/clib/clib.h"

namespace game::stage {

namespace {

// Lets a player spell a name into a small task work area and hands it to the rankings.
// nameEntryStart raises the player's bit in the name entry mask and creates the task;
// nameEntryTask then runs a state per frame: 0 sets up, 1 takes input, 2 holds the finished name
// on screen, 3 makes the continue offer and 4 skips it. Input ends in nameEntryFinish, which
// filters the name, ranks it and moves state 1 to 2. The bit is lowered only as the task ends, and
// until then playerJoinCheck refuses both players. These offsets lay out the work area shared by
// all the steps.
constexpr uint32_t kState = 0, kPlayer = 2, kWait = 4, kTimer = 6, kCursor = 8, kChoice = 9, kPosition = 10,
                   kName = 11;
// Keys 101 to 107 index this row in nameEntryChar, and nameEntryIndex searches the same row, so
// the two stay inverse if its order changes.
constexpr uint8_t kSigns[7] = {33, 63, 64, 35, 36, 37, 38};

float lit_of(uint32_t address) { return guest::read_float(address); }

// Draws a text at (x, y) with the depth word.
void text_at(uint32_t mode, uint32_t text, float x, float y, uint32_t depth, uint32_t at) {
  place(at, x, y, depth);
  textDraw(mode, gptr<uint8_t>(text), gptr<float>(at), 0);
}

// The two-glyph label of the space, back and end keys.
void key_label(uint32_t mode, float x, float y, uint32_t first, uint32_t second, uint32_t depth, uint32_t shift,
               uint32_t step) {
  // The depth is written once for both glyphs. The second glyph sits one step further along both
  // axes than the first, which is itself shifted left of x.
  carried::StackFrame frame(24);
  const uint32_t at = frame.top() - 20;
  guest::write32(at + 8, guest::read32(depth));
  const float x1 = x - lit_of(shift);
  screenPlace(0, gptr<float>(at), x1, y);
  textDraw(mode | 0x100, gptr<uint8_t>(first), gptr<float>(at), 0);
  screenPlace(0, gptr<float>(at), x1 + lit_of(step), y + lit_of(step));
  textDraw(mode | 0x100, gptr<uint8_t>(second), gptr<float>(at), 0);
}

} // namespace

} // namespace game::stage

namespace game {

using namespace stage;

void nameEntryStart(int32_t p) {
  CARRIED_ENTRY("nameEntryStart", 0x8C073218, p);
  if (p >= 0)
    guest::write8(kNameEntryMask, guest::read8(kNameEntryMask) | static_cast<uint8_t>(1u << (p & 7)));
  const uint32_t W = taskCreate(0, 0x8C072D74, 16, 5);
  if (W == 0) {
    // Without its task the entry ends as a timed-out one would: spaces for a
    // name, the rankings, and the continue offer.
    std::fprintf(stderr, "stage: no task memory for the name entry; the player's name is left blank\n");
    // The bit was raised before the task was asked for. Left up, it would keep playerJoinCheck
    // refusing both players with no task to lower it.
    if (p >= 0)
      guest::write8(kNameEntryMask, guest::read8(kNameEntryMask) & static_cast<uint8_t>(~(1u << (p & 7))));
    carried::StackFrame frame(8);
    const uint32_t name = frame.top() - 8;
    // Little-endian, this word is three spaces followed by the terminating zero.
    guest::write32(name, 0x00202020);
    rankingAdd(u32(p), name);
    if (guest::read8(core::kSceneId) != 12)
      continueStart(p);
    return;
  }
  guest::write8(W - core::kTaskHeader + core::kTaskLevel, 200);
  guest::write8(W + kPlayer, static_cast<uint8_t>(p));
  guest::write8(W + kState, 0);
}

void nameEntryTask(uint32_t w) {
  CARRIED_ENTRY("nameEntryTask", 0x8C072D74, w);
  guest::write32(draw::kSpriteColorB, 0xFFFF0000);
  uint8_t state = guest::read8(w + kState);
  // Set-up falls through into state 1, so the first frame already takes input and draws.
  if (state == 0) {
    padRepeatReset(0);
    guest::write16(w + kTimer, 0);
    guest::write8(w + kCursor, 65);
    guest::write8(w + kPosition, 0);
    guest::write8(w + kChoice, 1);
    guest::write32(w + kName, 0x00202020);
    state = 1;
    guest::write8(w + kState, state);
  }
  if (state == 1) {
    const uint16_t timer = static_cast<uint16_t>(guest::read16(w + kTimer) + 1);
    guest::write16(w + kTimer, timer);
    // The limit is 31 seconds at 60 frames, while the drawn clock starts at 30, so a full second
    // of 0 is shown before time runs out.
    if (timer > 1860)
      nameEntryEnd(w);
    else
      nameEntryInput(w);
    nameEntryDraw(w, 0);
  } else if (state == 2) {
    const uint16_t c = guest::read16(w + kWait);
    guest::write16(w + kWait, static_cast<uint16_t>(c + 1));
    // The count is tested before its increment and starts at 0, so the state moves on in the 92nd
    // frame. Scene 12 goes from 2 to 4 and so gets no continue offer; other scenes go to 3.
    if (c >= 91)
      guest::write8(w + kState, static_cast<uint8_t>(state + (guest::read8(core::kSceneId) == 12 ? 2 : 1)));
    // The extra mode bit alternates every two frames and reaches only the name's glyphs, which
    // makes the accepted name flicker.
    nameEntryDraw(w, (guest::read32(core::kFrameCount) & 2) != 0 ? 0x10000000 : 0);
  } else if (state == 3 || state == 4) {
    const uint8_t p = guest::read8(w + kPlayer);
    if (state == 3)
      continueStart(p);
    guest::write8(kNameEntryMask, guest::read8(kNameEntryMask) & static_cast<uint8_t>(~(1u << (p & 7))));
    taskEnd(w);
  }
}

void nameEntryInput(uint32_t w) {
  CARRIED_ENTRY("nameEntryInput", 0x8C072C68, w);
  // The repeats must be brought up to date before they are read further down for the cursor.
  padRepeatsUpdate();
  const uint32_t p = guest::read8(w + kPlayer);
  const uint32_t pressed = pad_pressed(p & 1);
  const uint8_t cursor = guest::read8(w + kCursor);
  // The choice is 1 at positions 0 to 2, because it is toggled only at position 3 and
  // nameEntryBack sets it to 1 again. A letter is therefore confirmed here, and a choice of 0
  // means back on the closing end or back question.
  if ((pressed & 0x05) != 0) {
    if (cursor == 110)
      nameEntryEnd(w);
    else if (cursor == 109)
      nameEntryBack(w);
    else if (guest::read8(w + kChoice) != 0)
      nameEntryConfirm(w);
    else
      nameEntryBack(w);
    return;
  }
  if ((pressed & 0x02) != 0) {
    nameEntryBack(w);
    return;
  }
  const uint32_t r = guest::read32(draw::kPadRepeats + 4 * (p & 1));
  const uint8_t position = guest::read8(w + kPosition);
  // The cursor is widened to a signed int so that both ends can be tested after the step: 64 wraps
  // to 110 and 111 wraps to 65.
  if (position <= 2) {
    int32_t c = cursor;
    if ((r & 0x40) != 0) {
      c -= 1;
      callee::soundPlay(0, 26);
    } else if ((r & 0x80) != 0) {
      c += 1;
      callee::soundPlay(0, 26);
    }
    if (c < 65)
      c = 110;
    if (c > 110)
      c = 65;
    guest::write8(w + kCursor, static_cast<uint8_t>(c));
    // The open slot follows the cursor before anything is confirmed. Keys 108 to 110 store a space
    // there, and nameEntryDraw puts their labels in its place.
    guest::write8(w + kName + position, nameEntryChar(static_cast<uint8_t>(c)));
  } else if (position == 3 && (r & 0xC0) != 0) {
    guest::write8(w + kChoice, guest::read8(w + kChoice) == 0 ? 1 : 0);
    callee::soundPlay(0, 26);
  }
}

// Positions 0 to 2 fix a character and open the next slot; position 3 finishes the entry. After
// finishing, the position becomes 4, so nameEntryDraw shows neither slot markers nor the end and
// back labels while the name is held.
void nameEntryConfirm(uint32_t w) {
  CARRIED_ENTRY("nameEntryConfirm", 0x8C072BC8, w);
  const uint8_t position = guest::read8(w + kPosition);
  callee::soundPlay(0, position == 3 ? 12 : 24);
  if (position > 2)
    nameEntryFinish(guest::read8(w + kPlayer), w);
  else
    guest::write8(w + kName + position, nameEntryChar(guest::read8(w + kCursor)));
  guest::write8(w + kPosition, static_cast<uint8_t>(position + 1));
}

// Blanks the open slot, steps back and puts the cursor on the key of the character stored there,
// so editing resumes where it was. At position 3 there is no open slot to blank, and at position 0
// the call does nothing, not even a sound.
void nameEntryBack(uint32_t w) {
  CARRIED_ENTRY("nameEntryBack", 0x8C072B7C, w);
  uint8_t position = guest::read8(w + kPosition);
  if (position == 0)
    return;
  callee::soundEffect(0, 1);
  if (position <= 2)
    guest::write8(w + kName + position, ' ');
  position = static_cast<uint8_t>(position - 1);
  guest::write8(w + kPosition, position);
  guest::write8(w + kCursor, nameEntryIndex(guest::read8(w + kName + position)));
  guest::write8(w + kChoice, 1);
}

// Serves both the end key and the time-out. Open slots become spaces, including one that only
// previews a letter: at position 1, slots 1 and 2 are blanked and the position becomes 3. That
// position is what makes nameEntryConfirm finish instead of storing another character.
void nameEntryEnd(uint32_t w) {
  CARRIED_ENTRY("nameEntryEnd", 0x8C072C28, w);
  guest::write8(w + kCursor, 108);
  for (uint8_t position = guest::read8(w + kPosition); position <= 2; ++position) {
    guest::write8(w + kName + position, nameEntryChar(108));
    guest::write8(w + kPosition, static_cast<uint8_t>(position + 1));
  }
  nameEntryConfirm(w);
}

void nameEntryFinish(uint32_t p, uint32_t w) {
  CARRIED_ENTRY("nameEntryFinish", 0x8C0720D4, p, w);
  // The filter rewrites the name in place, so it has to run before the rankings receive it.
  nameEntryFilter(w);
  rankingAdd(p, w + kName);
  guest::write16(w + kWait, 0);
  guest::write8(w + kState, static_cast<uint8_t>(guest::read8(w + kState) + 1));
}

void nameEntryFilter(uint32_t w) {
  CARRIED_ENTRY("nameEntryFilter", 0x8C071F78, w);
  // A name must match a listed one exactly, up to and including the terminating zero. The first
  // match is overwritten with a replacement, the third entry having one of its own, and the search
  // stops.
  for (const uint32_t bad : {0x8C0D107Au, 0x8C0D1082u, 0x8C0D1086u, 0x8C0D108Eu, 0x8C0D1092u, 0x8C0D1096u}) {
    bool same = true;
    for (uint32_t i = 0; same; ++i) {
      const uint8_t c = guest::read8(w + kName + i);
      same = c == guest::read8(bad + i);
      if (c == 0 || i == 3)
        break;
    }
    if (same) {
      stringCopy(gptr<char>(w + kName), gptr<char>(bad == 0x8C0D1086u ? 0x8C0D108Au : 0x8C0D107Eu));
      return;
    }
  }
}

// Letter keys are their own character codes. Digit keys lie 43 above theirs, so 91 gives 48, the
// character 0, and 100 gives 57, the character 9. Keys from 108 on give a space.
uint8_t nameEntryChar(uint8_t c) {
  CARRIED_ENTRY("nameEntryChar", 0x8C07210C, c);
  uint8_t ch = ' ';
  if (c >= 65 && c <= 90)
    ch = c;
  else if (c >= 91 && c <= 100)
    ch = static_cast<uint8_t>(c - 43);
  else if (c >= 101 && c <= 107)
    ch = kSigns[c - 101];
  return carried::result(testing, ch);
}

// The inverse of nameEntryChar for keys 65 to 107. Anything else, a space included, gives 108, so
// stepping back never lands on the back or end key.
uint8_t nameEntryIndex(uint8_t ch) {
  CARRIED_ENTRY("nameEntryIndex", 0x8C072188, ch);
  uint8_t c = 108;
  if (ch >= 'A' && ch <= 'Z')
    c = ch;
  else if (ch >= '0' && ch <= '9')
    c = static_cast<uint8_t>(ch + 43);
  else
    for (uint8_t i = 0; i < 7; ++i)
      if (kSigns[i] == ch) {
        c = static_cast<uint8_t>(101 + i);
        break;
      }
  return carried::result(testing, c);
}

// The three key draws differ only in the glyph texts and constants they pass to key_label.
void nameEntrySpaceDraw(uint32_t mode, float x, float y) {
  CARRIED_ENTRY("nameEntrySpaceDraw", 0x8C0721D0, mode, x, y);
  key_label(mode, x, y, 0x8C0D109A, 0x8C0D109C, 0x8C07223C, 0x8C072240, 0x8C072250);
}

void nameEntryBackDraw(uint32_t mode, float x, float y) {
  CARRIED_ENTRY("nameEntryBackDraw", 0x8C072254, mode, x, y);
  key_label(mode, x, y, 0x8C0D109E, 0x8C0D109A, 0x8C0722C0, 0x8C0722C4, 0x8C0722D4);
}

void nameEntryEndDraw(uint32_t mode, float x, float y) {
  CARRIED_ENTRY("nameEntryEndDraw", 0x8C0722D8, mode, x, y);
  key_label(mode, x, y, 0x8C0D10A0, 0x8C0D10A2, 0x8C072344, 0x8C072348, 0x8C072358);
}

void nameEntryDraw(uint32_t w, uint32_t extra) {
  CARRIED_ENTRY("nameEntryDraw", 0x8C07235C, w, extra);
  const uint32_t p = guest::read8(w + kPlayer) & 1;
  const uint32_t v = guest::read8(core::kVerticalScreen) != 0 ? 1 : 0;
  const uint32_t a = p == 1 ? 0x04000200 : 0x04000000;
  if (v != 0)
    clipOff();
  // The frame holds 32 bytes for formatted text, a position block of five words below it, and the
  // one-character string at the bottom.
  carried::StackFrame frame(64);
  const uint32_t text = frame.top() - 32;
  const uint32_t at = frame.top() - 56;
  const uint32_t glyph = frame.top() - 64;
  // The seconds left.
  const int32_t timer = guest::read16(w + kTimer);
  // Whole seconds are taken off, so a timer of 125 gives 30 - 2 = 28. The last frames before the
  // time-out would give -1, which is clamped to 0.
  const int32_t left = 30 - static_cast<int32_t>(divs32(u32(timer), 60));
  const uint32_t seconds = u32(left < 0 ? 0 : left);
  format_words(gptr<char>(text), 0x8C0D10A4, &seconds, 1);
  const uint32_t entry = 0x8C0D0DF4 + 16 * p + 8 * v;
  float x = guest::read_float(entry), y = guest::read_float(entry + 4);
  // The offset is negated for player index 1, so one setting moves the two sides in opposite
  // directions.
  const float o = p == 1 ? -save_offset(34) : save_offset(34);
  if (v != 0) {
    x = x + o;
    y = y + save_offset(35);
  } else {
    x = x - save_offset(35);
    y = y + o;
  }
  const uint32_t depth = 0x8C072448;
  text_at(a, text, x, y, depth, at);
  // A row for every table the score placed in.
  float N = x, O = y;
  if (v != 0)
    O = O + lit_of(0x8C072538);
  else
    N = N - lit_of(0x8C072554);
  const uint32_t R = kChapterScores + kChapterScoreRecord * (guest::read8(kTwoPlayerFlag) != 0 ? 2 : p);
  // Addresses of shifts, not the shifts themselves: vx applies along x on a vertical screen, vy
  // along y otherwise, and the digit is the player index. Index 1 subtracts its shift where index
  // 0 adds it.
  struct Column {
    uint32_t vx1, vy1, vx0, vy0;
  };
  const Column score_at{0x8C07265C, 0x8C07269C, 0x8C0725F4, 0x8C072620};
  const Column place_at{0x8C0727BC, 0x8C0727EC, 0x8C072754, 0x8C072780};
  const Column label_at{0x8C0728D4, 0x8C07290C, 0x8C07286C, 0x8C072898};
  auto at_column = [&](const Column& c, uint32_t mode, uint32_t t) {
    float cx = N, cy = O;
    const float d = lit_of(v != 0 ? (p == 1 ? c.vx1 : c.vx0) : (p == 1 ? c.vy1 : c.vy0));
    if (v != 0)
      cx = p == 1 ? cx - d : cx + d;
    else
      cy = p == 1 ? cy - d : cy + d;
    text_at(mode, t, cx, cy, depth, at);
  };
  for (uint32_t i = 0; i < 6; ++i) {
    const uint8_t rank = guest::read8(kRankPlaces + i);
    // 255 means no place in that table. The row is skipped without moving N or O, so the rows that
    // are drawn close up.
    if (rank == 255)
      continue;
    const uint32_t score = guest::read32(R + 8 * i);
    format_words(gptr<char>(text), 0x8C0D10B3, &score, 1);
    at_column(score_at, 0x200, text);
    // Ranks count from zero. The first three have fixed texts, and a rank of 3 is printed as 4.
    if (rank < 3) {
      at_column(place_at, 0x200, rank == 0 ? 0x8C0D10B7 : rank == 1 ? 0x8C0D10BB : 0x8C0D10BF);
    } else {
      const uint32_t n = rank + 1u;
      format_words(gptr<char>(text), 0x8C0D10C3, &n, 1);
      at_column(place_at, 0x200, text);
    }
    if (i == 0) {
      at_column(label_at, p == 0 ? 0x04000000 : 0, 0x8C0D10C9);
    } else {
      format_words(gptr<char>(text), 0x8C0D10CF, &i, 1);
      at_column(label_at, p == 0 ? 0x04000000 : 0, text);
    }
    if (v != 0)
      O = O + lit_of(0x8C072918);
    else
      N = N - lit_of(0x8C072948);
  }
  // The name's slots.
  float sx = lit_of(p == 0 ? 0x8C072954 : v != 0 ? 0x8C07296C : 0x8C072988) + o;
  const float sy = lit_of(0x8C07298C) + save_offset(35);
  guest::write32(at + 8, guest::read32(0x8C072A60));
  guest::write_float(at + 12, 2.0f);
  guest::write_float(at + 16, 2.0f);
  const uint8_t position = guest::read8(w + kPosition);
  const uint8_t cursor = guest::read8(w + kCursor);
  const bool blink = (guest::read32(core::kFrameCount) & 2) != 0;
  for (uint32_t k = 0; k < 3; ++k) {
    screenPlace(0, gptr<float>(at), sx, sy);
    const uint8_t ch = guest::read8(w + kName + k);
    if (ch != ' ') {
      // Little-endian, the 16-bit write stores the character and a zero after it, which makes a
      // one-character string.
      guest::write16(glyph, ch);
      textDraw(extra | 0x04000102, gptr<uint8_t>(glyph), gptr<float>(at), 0);
    }
    // Slots not yet confirmed get a marker, and the open one blinks. With the cursor on keys 108
    // to 110 the open slot holds a space, so the key's label is drawn there instead of a glyph.
    if (k >= position) {
      uint32_t m = 0x04000000;
      if (k == position) {
        if (cursor == 110)
          nameEntryEndDraw(0x04000000, sx, sy);
        else if (cursor == 109)
          nameEntryBackDraw(0x04000000, sx, sy);
        else if (cursor == 108)
          nameEntrySpaceDraw(0x04000000, sx, sy);
        if (blink)
          m = 0x14000000;
      }
      screenPlace(0, gptr<float>(at), sx, sy + lit_of(0x8C072A6C));
      textDraw(m | 0x102, gptr<uint8_t>(0x8C0D0DF0), gptr<float>(at), 0);
    }
    sx = sx + lit_of(0x8C072B30);
  }
  // The loop has moved sx past the third slot, so the end or back choice stands where a fourth
  // would be.
  if (position == 3) {
    const uint32_t mode = blink ? 0x14000000 : 0x04000000;
    if (guest::read8(w + kChoice) != 0)
      nameEntryEndDraw(mode, sx, sy);
    else
      nameEntryBackDraw(mode, sx, sy);
  }
  if (v != 0)
    clipPlayArea();
}

} // namespace game
