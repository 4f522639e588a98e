// The tutorial's screen furniture: captions that fade in and out, the pause
// that freezes the game while the screen stays drawn, the pulsing prompt, and
// the pad diagram that shows player 0's (recorded) input.
#include <cstdio>

#include "game/core/core.h"
#include "game/core/globals.h"
#include "game/draw/draw.h"
#include "game/draw/globals.h"
#include "game/player/globals.h"
#include "game/player/player.h"
#include "game/scenes/common.h"
#include "game/scenes/globals.h"
#include "game/scenes/scenes.h"
#include "runtime/guest.h"
#include "sdk/clib/clib.h"
#include "sdk/ninja/ninja.h"

namespace game {

using namespace scenes;

namespace {

// Each display here is a task: a create function fills a small work area in guest memory, and the
// task's update and draw functions read and change it by address. Captions, the pause and the
// prompt count frames and end themselves, while the pad diagram follows player 0's input and has
// no end of its own. The sprite alpha is one shared byte, so it is written before the spriteDraw
// it is meant for. On a vertical screen, captions and prompt draw between clipOff and
// viewPlayArea. The two signed save-block offsets shift only the prompt.
inline int32_t hud_x() { return static_cast<int8_t>(guest::read8(core::kSaveBlock + core::kSaveScreenOffset1)); }
inline int32_t hud_y() { return static_cast<int8_t>(guest::read8(core::kSaveBlock + core::kSaveScreenOffset2)); }

// Latches after the first failed pause, so repeated failures print a single message.
bool g_said_no_pause = false;

// Stops at 0. Without the test a finished counter would wrap to 65535 and light its button again.
void count_down(uint32_t counter) {
  const uint16_t v = guest::read16(counter);
  if (v != 0)
    guest::write16(counter, static_cast<uint16_t>(v - 1));
}

// The body, a socket or a button at its place in front of the camera.
void pad_place(uint32_t position, float depth) {
  // Only z takes the depth. The turn comes after both moves, so a part tilts about its own place;
  // 0x38E is about 5 degrees, with 0x10000 as a full turn.
  njTranslate(gptr<float>(0), guest::read_float(position), guest::read_float(position + 4),
              guest::read_float(position + 8) - depth);
  njTranslateEx(gptr<float>(kPadOffset));
  njRotateX(gptr<float>(0), 0x38E);
}

} // namespace

// The duration counts updates and includes both fades. If no task can be made, the caption is
// dropped and the caller is not told.
void tutCaption(uint32_t sprite, uint16_t duration) {
  CARRIED_ENTRY("tutCaption", kTutCaption, sprite, duration);
  const uint32_t c = taskCreate(kTutCaptionUpdate, kTutCaptionDraw, 20, 3);
  if (c == 0)
    return;
  guest::write32(c + kCaptionSprite, sprite);
  guest::write16(c + kCaptionDuration, duration);
  guest::write16(c + kCaptionAge, 0);
  // Rows are three floats, 12 bytes each. Two sprites share the second row, one has the third, and
  // the rest use the first.
  const uint32_t row = sprite == 0x50704 || sprite == 0x50602 ? kCaptionRows + 12
                       : sprite == 0x50300                    ? kCaptionRows + 24
                                                              : kCaptionRows;
  for (uint32_t i = 0; i < 12; i += 4)
    guest::write32(c + kCaptionPlace + i, guest::read32(row + i));
  // Only the caption's own copy of y moves, so the table stays good for later captions.
  if (vertical_screen())
    guest::write_float(c + kCaptionPlace + 4, guest::read_float(c + kCaptionPlace + 4) + lit(0x8C0C6DF8));
}

void tutCaptionUpdate(gptr<uint8_t> caption) {
  CARRIED_ENTRY("tutCaptionUpdate", kTutCaptionUpdate, caption);
  const uint32_t c = caption.addr;
  const uint16_t age = static_cast<uint16_t>(guest::read16(c + kCaptionAge) + 1);
  guest::write16(c + kCaptionAge, age);
  // The age is raised before the test, so a duration of 90 ends the task on its 91st update.
  if (guest::read16(c + kCaptionDuration) < age)
    taskEnd(c);
}

void tutCaptionDraw(gptr<uint8_t> caption) {
  CARRIED_ENTRY("tutCaptionDraw", kTutCaptionDraw, caption);
  const uint32_t c = caption.addr;
  const int32_t age = guest::read16(c + kCaptionAge);
  int32_t a;
  // Fade in over 15 frames: age 7 gives 7 * 255 / 15 = 119. This branch wins over the fade out, so
  // a caption of duration 20 goes from 238 at age 14 to 85 at age 15.
  if (age <= 14) {
    a = static_cast<int32_t>(divs32(static_cast<uint32_t>(age * 255), 15));
  } else {
    // Fade out by the frames left: 15 or more is opaque, 5 gives 85 and 0 gives 0.
    const int32_t d = static_cast<int32_t>(guest::read16(c + kCaptionDuration)) - age;
    a = d > 14 ? 255 : static_cast<int32_t>(divs32(static_cast<uint32_t>(d * 255), 15));
  }
  guest::write8(draw::kSpriteAlpha, static_cast<uint8_t>(a));
  const bool upright = vertical_screen();
  if (upright)
    clipOff();
  const uint32_t sprite = guest::read32(c + kCaptionSprite);
  spriteDraw(0x2100000C, sprite, gptr<float>(c + kCaptionPlace), 0);
  spriteDraw(0x2100000C, sprite + 1, gptr<float>(c + kCaptionPlace), 0);
  if (upright)
    viewPlayArea();
}

// Mode 0 freezes the game for the given frames, mode 1 shows the prompt for as long, and other
// modes do nothing. The count must be at least 1, because both tasks subtract before they test for
// 0.
void tutWait(uint32_t mode, int32_t frames) {
  CARRIED_ENTRY("tutWait", kTutWait, mode, frames);
  if (mode == 0) {
    // Kept so the failure path restores whatever state was set before, not an assumed running one.
    const uint8_t before = guest::read8(core::kPauseState);
    guest::write8(core::kPauseState, 2);
    // With no update function, the count has to run in tutPauseDraw.
    const uint32_t t = taskCreate(0, kTutPauseDraw, 8, 3);
    if (t == 0) {
      // No task would ever ask for the resume: the game would stay frozen.
      // The pause is skipped instead.
      guest::write8(core::kPauseState, before);
      if (!g_said_no_pause) {
        g_said_no_pause = true;
        std::fprintf(stderr, "game: tutWait: no task for the pause (heap full); the pause is skipped\n");
      }
      return;
    }
    guest::write32(t, static_cast<uint32_t>(frames));
  } else if (mode == 1) {
    // Nothing waits on the prompt, so failing to make its task needs no recovery.
    const uint32_t t = taskCreate(kTutPromptUpdate, kTutPromptDraw, 8, 3);
    if (t != 0)
      guest::write32(t, static_cast<uint32_t>(frames));
  }
}

void tutPauseDraw(gptr<uint8_t> task) {
  CARRIED_ENTRY("tutPauseDraw", kTutPauseDraw, task);
  const uint32_t t = task.addr;
  const uint32_t left = guest::read32(t) - 1;
  guest::write32(t, left);
  if (left == 0) {
    // Only the request is written here; the pause state itself is left alone.
    guest::write8(core::kPauseResume, 1);
    taskEnd(t);
  }
}

void tutPromptUpdate(gptr<uint8_t> task) {
  CARRIED_ENTRY("tutPromptUpdate", kTutPromptUpdate, task);
  const uint32_t t = task.addr;
  const uint32_t left = guest::read32(t) - 1;
  guest::write32(t, left);
  if (left == 0)
    taskEnd(t);
}

void tutPromptDraw(gptr<uint8_t> task) {
  CARRIED_ENTRY("tutPromptDraw", kTutPromptDraw, task);
  carried::StackFrame frame(32);
  // Five words on the guest stack: x, y, z and two scales.
  const uint32_t record = frame.top() - 20;
  // The low six bits of the frames left make a 64-frame pulse. l is the distance from 31, so k = 0
  // gives 31, k = 31 gives 0 and k = 63 gives 32.
  const int32_t k = static_cast<int32_t>(guest::read32(task.addr) & 63);
  const int32_t l = k - 31 < 0 ? 31 - k : k - 31;
  guest::write8(draw::kSpriteAlpha, static_cast<uint8_t>(divs32(static_cast<uint32_t>(l * 255), 8)));
  const float fl = static_cast<float>(l);
  // Both scales are linear in l, each with its own slope and base.
  const float s1 = lit(0x8C0C6F78) * fl / lit(0x8C0C6F7C) + lit(0x8C0C6F80);
  const float s2 = lit(0x8C0C6F84) * fl / lit(0x8C0C6F7C) + lit(0x8C0C6F88);
  const bool upright = vertical_screen();
  if (!upright) {
    guest::write_float(record, lit(0x8C0C6F6C) + static_cast<float>(hud_x()));
    guest::write_float(record + 4, lit(0x8C0C6F70) - static_cast<float>(hud_y()));
    guest::write32(record + 8, guest::read32(0x8C0C6F74));
    guest::write_float(record + 12, s1);
    guest::write_float(record + 16, s2);
  } else {
    // Upright, the place is different and the two scales trade words. Offsets of 4 and -3 give x =
    // 44 and y = 335.
    guest::write_float(record, static_cast<float>(hud_x() + 40));
    guest::write_float(record + 4, static_cast<float>(332 - hud_y()));
    guest::write32(record + 8, guest::read32(0x8C0C6F74));
    guest::write_float(record + 12, s2);
    guest::write_float(record + 16, s1);
    clipOff();
  }
  spriteDraw(0x2100000E, 0x50100, gptr<float>(record), 0);
  if (upright)
    viewPlayArea();
}

// The angles are not set here, since tutPadUpdate rewrites both on each run.
void tutPad() {
  CARRIED_ENTRY("tutPad", kTutPad);
  const uint32_t p = taskCreate(kTutPadUpdate, kTutPadDraw, 12, 3);
  if (p == 0)
    return;
  guest::write16(p + kPadLit0, 0);
  guest::write16(p + kPadLit1, 0);
}

void tutPadUpdate(gptr<uint8_t> pad) {
  CARRIED_ENTRY("tutPadUpdate", kTutPadUpdate, pad);
  const uint32_t p = pad.addr;
  count_down(p + kPadLit0);
  count_down(p + kPadLit1);
  // Cleared first, so the stick returns to the centre once no direction is held.
  guest::write32(p + kPadAngleX, 0);
  guest::write32(p + kPadAngleZ, 0);
  const uint8_t held = guest::read8(player::kPlayerInput);
  // 0x11C7 is about 25 degrees. If opposite directions are held, the one tested first wins.
  if ((held & 1) != 0)
    guest::write32(p + kPadAngleX, static_cast<uint32_t>(-0x11C7));
  else if ((held & 2) != 0)
    guest::write32(p + kPadAngleX, 0x11C7);
  if ((held & 4) != 0)
    guest::write32(p + kPadAngleZ, 0x11C7);
  else if ((held & 8) != 0)
    guest::write32(p + kPadAngleZ, static_cast<uint32_t>(-0x11C7));
  const uint8_t pressed = guest::read8(player::kInputPressed);
  if ((pressed & 0x40) != 0) {
    guest::write16(p + kPadLit1, 20);
    guest::write16(p + kPadLit0, 20);
    // Leaving here keeps the held test below from cutting the first button's 20 frames to 2.
    return;
  }
  // Renewed on each update while held. After release it counts 2, 1, 0, so the light lasts one
  // update more.
  if ((held & 0x10) != 0)
    guest::write16(p + kPadLit0, 2);
  if ((pressed & 0x20) != 0)
    guest::write16(p + kPadLit1, 20);
}

void tutPadDraw(gptr<uint8_t> pad) {
  CARRIED_ENTRY("tutPadDraw", kTutPadDraw, pad);
  const uint32_t p = pad.addr;
  const float depth = player::planeDepth();
  njPushMatrixEx();
  pad_place(kPadBody, depth);
  modelDraw(0, 0x50003);
  // The base model is already drawn, so these turns tilt only the second model.
  njRotateX(gptr<float>(0), static_cast<int32_t>(guest::read32(p + kPadAngleX)));
  njRotateZ(gptr<float>(0), static_cast<int32_t>(guest::read32(p + kPadAngleZ)));
  modelDraw(0, 0x50002);
  njPopMatrixEx();
  for (uint32_t i = 0; i < 2; ++i) {
    njPushMatrixEx();
    pad_place(kPadButtons + 12 * i, depth);
    modelDraw(0, 0x50001);
    // Relies on kPadLit1 lying two bytes after kPadLit0.
    if (guest::read16(p + kPadLit0 + 2 * i) != 0) {
      // With blinking on, bit 1 of the count hides the highlight for two draws and shows it for
      // two. The button's shift below does not blink.
      if (guest::read32(kPadBlinkOn) == 0 || (guest::read32(kPadBlinkCount) & 2) != 0) {
        guest::write8(draw::kSpriteAlpha, 255);
        spriteDraw(0x21000000, 0x50200, gptr<float>(kPadHighlights + 12 * i), 0);
      }
      njTranslate(gptr<float>(0), 0.0f, lit(0x8C0C71C4), 0.0f);
    }
    modelDraw(0, 0x50000);
    njPopMatrixEx();
  }
  guest::write32(kPadBlinkCount, guest::read32(kPadBlinkCount) + 1);
}

// Zero gives a steady highlight and other values a blinking one. The setting outlives the pad
// task, as tutPad does not reset it.
void tutPadBlink(uint32_t value) {
  CARRIED_ENTRY("tutPadBlink", kTutPadBlink, value);
  guest::write32(kPadBlinkOn, value);
}

} // namespace game
