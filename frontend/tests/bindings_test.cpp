/*
 * Checks the text form of the controller bindings, from single input names to whole files on disk.
 * Bindings::parse turns text into settings and reports bad lines by number in a string, text()
 * writes the settings out again, and load_bindings and save_bindings do this through a path. A bad
 * line costs only itself: the rest is still read, and what is not set keeps its default.
 */
#include "frontend/bindings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "frontend/settings.h"
#include "testkit/disc_builder.h"

namespace {

using render::Binding;
using render::Bindings;

TEST(Bindings, DefaultsWriteAndReadBackUnchanged) {
  const Bindings d = Bindings::defaults();
  std::string errors;
  const std::string text = d.text();
  EXPECT_EQ(Bindings::parse(text, errors), d);
  EXPECT_EQ(errors, "");
  // Written back unchanged, byte for byte.
  EXPECT_EQ(Bindings::parse(text, errors).text(), text);
  // SDL's own names in the file.
  EXPECT_NE(text.find("a = key:Z\n"), std::string::npos);
  EXPECT_NE(text.find("start = key:Return\n"), std::string::npos);
  EXPECT_NE(text.find("stick_up = axis:lefty-\n"), std::string::npos);
  EXPECT_NE(text.find("dpad_up = button:dpup\n"), std::string::npos);
  EXPECT_NE(text.find("\n[keyboard 2]\na = none\n"), std::string::npos);
  // With start position 0, rfind can match only at the very beginning, so a result of 0 pins the
  // exact opening of the file, comments and order of settings included.
  EXPECT_EQ(text.rfind("# Sorvane's controller bindings, rewritten when the F1 screen changes them.\n"
                       "# The inputs are SDL's own names.\nversion = 1\ndeadzone = 20\ntrigger_ramp = 1\n"
                       "mouse = 0\npad = 1\npad2 = 2\n\n[keyboard]\n",
                       0),
            0u);
}

TEST(Bindings, BindingTextForms) {
  // The third field is the direction: an axis needs a trailing + or -, so axis:leftx alone is
  // refused, while keys and buttons carry 1. Refused text gives Binding{}, the same value that is
  // written as none.
  const struct {
    const char* text;
    Binding binding;
  } cases[] = {
      {"key:Z", {Binding::key, 29, 1}},
      {"button:a", {Binding::button, 0, 1}},
      {"axis:lefty-", {Binding::axis, 1, -1}},
      {"axis:righttrigger+", {Binding::axis, 5, 1}},
      {"axis:leftx", {}},
      {"axis:", {}},
      {"Key:Z", {}},
      {"key:NoSuchKey", {}},
      {"button:nothing", {}},
      {"nocolon", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Binding::parse(c.text), c.binding) << c.text;
  // The explicit length of 7 keeps the NUL and the x behind it. Read as a C string this would end
  // at key:Z and pass for a real key, so the whole string has to count.
  EXPECT_EQ(Binding::parse(std::string("key:Z\0x", 7)), Binding{});
  EXPECT_EQ(Binding{}.text(), "none");
  EXPECT_EQ((Binding{Binding::button, 99, 1}.text()), "button:?");
}

TEST(Bindings, FileLinesAndTheirErrors) {
  std::string errors;
  const Bindings b = Bindings::parse("deadzone = 150\r\n"
                                     "pad = 0\n"
                                     "pad2 = 7\n"
                                     "mouse = yes\n"
                                     "trigger_ramp = \n"
                                     "colour = red\n"
                                     "[keyboard]\n"
                                     "a = axis:leftx\n"
                                     "b = none\n"
                                     "deadzone = 5\n"
                                     "[Keyboard 2]\n"
                                     "x = key:Q # not a comment\n"
                                     "y = key:Q\n"
                                     "y = key:W\n",
                                     errors);
  // Numbers out of range are pulled into it without a message: 150 becomes 90, and pad2 = 7
  // becomes index 1.
  EXPECT_EQ(b.deadzone, 90);
  EXPECT_EQ(b.pad[0], 0);
  EXPECT_EQ(b.pad[1], 1);
  EXPECT_FALSE(b.mouse);
  EXPECT_TRUE(b.trigger_ramp);
  EXPECT_EQ(b.keyboard[0][0], Binding{});
  EXPECT_EQ(b.keyboard[0][1], Binding{});
  // The miscased header is no header: its lines still go to player 1.
  EXPECT_EQ(b.keyboard[0][2], Binding{});
  // Of two lines for one control the later wins: scancode 26 is W, not Q.
  EXPECT_EQ(b.keyboard[0][3], (Binding{Binding::key, 26, 1}));
  EXPECT_EQ(b.keyboard[1][3], Binding{});
  EXPECT_EQ(errors, "line 6: unknown setting colour\n"
                    "line 8: no such input axis:leftx\n"
                    "line 10: unknown control deadzone\n"
                    "line 11: no '='\n"
                    "line 12: no such input key:Q # not a comment\n");

  const struct {
    const char* line;
    int deadzone;
  } zones[] = {{"deadzone = -5", 0}, {"deadzone = abc", 0}, {"deadzone = 35x", 35}};
  // Leading digits count and the rest is ignored, so 35x gives 35; text without digits gives 0,
  // not the default of 20.
  for (const auto& z : zones)
    EXPECT_EQ(Bindings::parse(z.line, errors).deadzone, z.deadzone) << z.line;
  errors.clear();
  EXPECT_EQ(Bindings::parse("version = 7\n", errors), Bindings::defaults());
  EXPECT_EQ(errors, "");
}

TEST(Bindings, BadFilesLoadWhatTheyCan) {
  const auto folder = testkit::temp_folder("bindings");
  const std::string path = (folder / "bindings.txt").string();
  std::string errors;
  EXPECT_EQ(render::load_bindings(path, errors), Bindings::defaults());
  EXPECT_EQ(errors, "");

  // Truncated mid-line after binary bytes.
  std::string text = Bindings::defaults().text();
  text.replace(text.find("b = key:X"), 9, "b = key:\x01\xff\x00zz", 13);
  // Leaves just [game of the header, which has no '=' and opens no section, so the second gamepad
  // keeps its defaults.
  text.resize(text.find("[gamepad 2]") + 5);
  { std::ofstream(path, std::ios::binary) << text; }
  const Bindings b = render::load_bindings(path, errors);
  EXPECT_EQ(b.keyboard[0][0], Bindings::defaults().keyboard[0][0]);
  EXPECT_EQ(b.keyboard[0][1], Binding{});
  EXPECT_EQ(b.gamepad[1][0], Bindings::defaults().gamepad[1][0]);
  EXPECT_NE(errors.find("no such input"), std::string::npos);
  EXPECT_NE(errors.find("no '='"), std::string::npos);

  Bindings changed = Bindings::defaults();
  changed.deadzone = 45;
  changed.keyboard[1][4] = {Binding::key, 40, 1};
  ASSERT_TRUE(render::save_bindings(changed, path));
  errors.clear();
  EXPECT_EQ(render::load_bindings(path, errors), changed);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_FALSE(render::save_bindings(changed, (folder / "missing" / "bindings.txt").string()));
}

} // namespace
