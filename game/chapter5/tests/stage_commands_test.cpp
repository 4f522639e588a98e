// The stage commands that fade the fog and the lights: each hands over a
// target built in its own frame from its literals.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <vector>

#include "game/chapter5/tests/fixture.h"

namespace ch5test {
namespace {

// Runs stage commands against doubles and compares the arguments those doubles received. For the
// fades, target_of captures the target's words during the call, because they live in the command's
// own stack frame and mean nothing once it returns. The expected words are built from literals the
// test itself writes to guest memory, so a command reading a wrong address gives a wrong word. The
// bank and one-call tests compare recorded call arguments instead.
class StageCommands : public Ch5Test {
protected:
  // The target's words at the fade's call, over a stack filled with a pattern.
  std::vector<uint32_t> target_of(uint32_t fade, uint32_t words, const std::function<void()>& command) {
    // The 1024 bytes below the stack top get a known pattern, so a target word the command leaves
    // unwritten shows up as 0xA5A5A5A5 instead of a lucky zero.
    for (uint32_t a = kFbrMainSysTbl - 0x400; a < kFbrMainSysTbl; a += 4)
      guest::write32(a, 0xA5A5A5A5);
    std::vector<uint32_t> seen;
    direct_double(fade).answers([&](const CallArgs& a) {
      for (uint32_t i = 0; i < words; ++i)
        seen.push_back(guest::read32(a.int_words[0] + 4 * i));
      // The fade's second argument, the frame count, follows the target's words, so one vector
      // comparison checks both.
      seen.push_back(a.int_words[1]);
      return CallResult{};
    });
    command();
    // The double captures this call's locals by reference, so it must be gone before the function
    // returns.
    release(fade);
    return seen;
  }
  static uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }
};

TEST_F(StageCommands, FogFadesTakeTheirFiveLiteralsAndLevelZero) {
  struct Case {
    void (*command)();
    uint32_t literals[5];
    uint32_t frames;
  };
  const Case cases[] = {
      {game::ch5FogFade1, {0x8C0B77DC, 0x8C0B77E0, 0x8C0B77E8, 0x8C0B77EC, 0x8C0B77F0}, 360},
      {game::ch5FogFade2, {0x8C0B78E0, 0x8C0B78E4, 0x8C0B78EC, 0x8C0B78F0, 0x8C0B78F4}, 360},
      {game::ch5FogFade3, {0x8C0B79E4, 0x8C0B79E8, 0x8C0B79F0, 0x8C0B79F4, 0x8C0B79F8}, 2500},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> expected;
    // The five literals get distinct values, 10, 20, 30, 40 and 50, so a swapped pair fails the
    // comparison.
    for (uint32_t i = 0; i < 5; ++i) {
      literal(c.literals[i], 10.0f * (i + 1));
      expected.push_back(bits(10.0f * (i + 1)));
    }
    // The sixth word is zero with no literal behind it; the stack pattern proves that the command
    // really stores it.
    expected.push_back(bits(0.0f));
    expected.push_back(c.frames);
    EXPECT_EQ(target_of(testkit::callee::kFogFadeTo, 6, c.command), expected) << c.frames;
  }
}

TEST_F(StageCommands, LightFadesTakeTheirAnglesAndLiteralsOver300Frames) {
  struct Case {
    void (*command)();
    uint32_t angle_x, angle_y, word6, words8[5];
  };
  const Case cases[] = {
      {game::ch5LightFade1, 0xE400, 0x6900, 0x8C0B7878, {0x8C0B7880, 0x8C0B7884, 0x8C0B7888, 0x8C0B788C, 0x8C0B7890}},
      {game::ch5LightFade2, 0x8300, 0x7200, 0x8C0B797C, {0x8C0B7984, 0x8C0B7988, 0x8C0B798C, 0x8C0B7990, 0x8C0B7994}},
  };
  for (const Case& c : cases) {
    literal(c.word6, 0.5f);
    // Expected layout of the 13 words: two angles, four ones, the literal 0.5, another one, then
    // five literals holding 2, 4, 6, 8 and 10. The frame count comes after them.
    std::vector<uint32_t> expected = {c.angle_x, c.angle_y};
    for (int i = 0; i < 4; ++i)
      expected.push_back(bits(1.0f));
    expected.push_back(bits(0.5f));
    expected.push_back(bits(1.0f));
    for (uint32_t i = 0; i < 5; ++i) {
      literal(c.words8[i], 2.0f * (i + 1));
      expected.push_back(bits(2.0f * (i + 1)));
    }
    expected.push_back(300);
    EXPECT_EQ(target_of(testkit::callee::kLightsFadeTo, 13, c.command), expected) << std::hex << c.angle_x;
  }
}

// The bank commands: each loader by its own file name, slot and bank table,
// in its set's order and with its mode; the frees by their slots.
TEST_F(StageCommands, BankSetsLoadTheirBanksInOrderWithTheirModes) {
  quiet({fn::kBankLoadMode, testkit::callee::kBankFree});
  struct Bank {
    uint32_t name, slot, table;
  };
  constexpr Bank kObj00{0x8C0EACA0, 2, 0x8C107BCC}, kObj01{0x8C0EACAA, 3, 0x8C107C78},
      kObj02{0x8C0EACB4, 4, 0x8C107D9C}, kBg00{0x8C0EACC8, 8, 0x8C107E9C}, kBg01{0x8C0EACD1, 9, 0x8C107F1C},
      kBg02{0x8C0EACDA, 10, 0x8C107FE0};
  struct Load {
    uint32_t mode;
    Bank bank;
  };
  struct Set {
    const char* name;
    std::function<void()> command;
    std::vector<Load> loads;
  };
  const Set sets[] = {
      {"1", [] { game::ch5Banks1(); }, {{0, kBg00}, {0, kObj00}, {1, kBg01}, {1, kObj01}}},
      {"2", [] { game::ch5Banks2(); }, {{0, kBg01}, {0, kObj01}, {1, kBg02}, {1, kObj02}}},
      {"3", [] { game::ch5Banks3(); }, {{0, kObj02}, {0, kBg02}}},
  };
  for (const Set& set : sets) {
    // Recorded calls pile up across the three sets, so each set's own loads start at this index.
    const size_t before = count(fn::kBankLoadMode);
    set.command();
    const auto loads = calls(fn::kBankLoadMode);
    // A fatal check, since the loop below indexes the recorded calls by the expected count.
    ASSERT_EQ(loads.size() - before, set.loads.size()) << "set " << set.name;
    for (size_t i = 0; i < set.loads.size(); ++i) {
      const auto& c = loads[before + i];
      const Load& l = set.loads[i];
      EXPECT_EQ(std::vector<uint32_t>(c.words, c.words + 4),
                std::vector<uint32_t>({l.mode, l.bank.name, l.bank.slot, l.bank.table}))
          << "set " << set.name << " load " << i;
    }
  }
  game::ch5BankFree2And8();
  game::ch5BankFree3And9();
  std::vector<uint32_t> freed;
  for (const auto& c : calls(testkit::callee::kBankFree))
    freed.push_back(c.words[0]);
  // One vector covers both commands, so it fixes the order within each pair as well as the slots.
  EXPECT_EQ(freed, (std::vector<uint32_t>{2, 8, 3, 9}));
}

// The one-call commands, each with its own arguments.
TEST_F(StageCommands, OneCallCommandsPassTheirArguments) {
  quiet({fn::kSequencePlay, fn::kSoundPlay, testkit::callee::kLeftBandCreate, testkit::callee::kScriptStart});
  game::ch5Music();
  const auto music = calls(fn::kSequencePlay);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(std::vector<uint32_t>(music[0].words, music[0].words + 2), std::vector<uint32_t>({0, 7}));
  game::ch5Sound3a();
  const auto sounds = calls(fn::kSoundPlay);
  ASSERT_EQ(sounds.size(), 2u);
  // Both sounds are compared in call order: 262 first, then 58, each with a first argument of 0.
  EXPECT_EQ(std::vector<uint32_t>({sounds[0].words[0], sounds[0].words[1], sounds[1].words[0], sounds[1].words[1]}),
            std::vector<uint32_t>({0, 262, 0, 58}));
  game::ch5LeftBand();
  EXPECT_EQ(calls(testkit::callee::kLeftBandCreate).at(0).words[0], 0x80000u);
  game::ch5Script1Start();
  EXPECT_EQ(calls(testkit::callee::kScriptStart).at(0).words[0], 0x8C0EAE0Cu);
}

} // namespace
} // namespace ch5test
