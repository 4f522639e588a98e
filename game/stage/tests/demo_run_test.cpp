// An attract-demo stage played twice through whole game frames: one
// recording, different pads (no Start), the same inputs, writes and display
// lists.
#include <algorithm>
#include <cstring>
#include <utility>

#include "game/chapter1/stage_globals.h"
#include "game/draw/draw.h"
#include "game/player/globals.h"
#include "game/stage/globals.h"
#include "game/stage/tests/frames.h"
#include "sdk/peripheral/globals.h"

namespace stagetest {
namespace {

using namespace game::stage;

constexpr uint32_t kCh1DemoInput = game::chapter1::stage::kCh1DemoInput; // chapter 1's recording
constexpr uint32_t kPlayerUpdate = 0x8C0FC200, kPlayerDraw = 0x8C0FC300;
// The recording's runs: input byte and frames; the stream ends on a
// one-byte entry, since the count runs out with the entry last read.
constexpr std::pair<uint8_t, uint32_t> kRuns[] = {{0x01, 1},   {0x02, 6},  {0x04, 1},   {0x03, 21},
                                                  {0x10, 100}, {0x00, 50}, {0x7F, 200}, {0x00, 1}};
constexpr uint8_t kStream[] = {0x81, 0x02, 5, 0x84, 0x03, 20, 0x10, 99, 0x00, 49, 0x7F, 199, 0x80};

struct Playback {
  std::vector<uint16_t> inputs; // held | newly pressed << 8, each frame
  std::vector<uint32_t> randoms;
  std::vector<uint64_t> hashes;
  std::vector<testkit::ByteRange> writes;
  std::vector<uint8_t> written; // the bytes of those writes at the end
  size_t calls = 0;
};

bool in_pads(const testkit::ByteRange& r) {
  const auto within = [&](uint32_t from, uint32_t to) { return r.address < to && r.address + r.length > from; };
  using namespace game::peripheral;
  return within(kPads, kPads + 0x80) || within(kPdRecords, kPdRecords + kPdRecordCount * kPdRecordSize);
}

class DemoRunTest : public FramesTest {
protected:
  void SetUp() override {
    FramesTest::SetUp();
    image->u32(kCh1DemoInput, 2, "demo difficulty");
    image->u32(kCh1DemoInput + 4, 3, "demo ships");
    image->u32(kCh1DemoInput + 8, 0x13579BDF, "demo seed");
    image->u32(kCh1DemoInput + 12, 5000, "demo play frame count");
    image->u32(kCh1DemoInput + 16, sizeof kStream, "demo stream length");
    for (uint32_t i = 0; i < sizeof kStream; ++i)
      image->u8(kCh1DemoInput + 20 + i, kStream[i], "demo stream");
    // The centre prompt of the attract sequence.
    image->text(0x8C0D0BC8, "PRESS START", "centre prompt");
    image->f32(0x8C0D0C34, 200.0f, "centre prompt x");
    image->f32(0x8C0D0C38, 400.0f, "centre prompt y");
    image->f32(0x8C06F408, 0.5f, "prompt depth");
    program({Path, kPoints, SetFloat, kScrollSpeed, fk(1.0f), SetFloat, kScrollTargetSpeed, fk(1.0f), WaitScroll,
             fk2(150.0f), Call, kTarget, Stop});
    guest::write8(game::core::kDemoFlag, 1);
    guest::write8(game::core::kSceneId, 6);
    guest::write8(game::core::kGameMode, 0);
    // Player 0's stand-in in list 2: reads the recording as the player code
    // does, draws a random-placed text of its input.
    player_update.answers([this](const CallArgs& a) {
      const uint32_t w = a.int_words[0];
      if (guest::read32(kDemoInputPointer) != 0)
        game::demoInputRead(0);
      const uint32_t r = game::randomNext();
      guest::write32(w, r);
      run.inputs.push_back(guest::read16(game::player::kPlayerInput));
      run.randoms.push_back(r);
      return CallResult{};
    });
    player_draw.answers([](const CallArgs& a) {
      const uint32_t w = a.int_words[0];
      const uint8_t held = guest::read8(game::player::kPlayerInput);
      guest::write8(w + 4, static_cast<uint8_t>('A' + (held & 0x1F)));
      guest::write8(w + 5, 0);
      guest::write_float(w + 8, static_cast<float>(guest::read32(w) % 512));
      guest::write_float(w + 12, 100.0f + static_cast<float>(held));
      guest::write_float(w + 16, 0.5f);
      game::textDraw(0x04000000, gptr<uint8_t>(w + 4), gptr<float>(w + 8), 0);
      return CallResult{};
    });
    ram_.assign(guest::ram, guest::ram + 0x1000000);
  }
  static uint32_t fk(float v) { return static_cast<uint32_t>(static_cast<int32_t>(v / kSetFloatK)); }
  static uint32_t fk2(float v) { return static_cast<uint32_t>(static_cast<int32_t>(v / kWaitScrollK)); }

  // Frames (400 unless said) from the same memory, with these pads.
  Playback play(std::vector<startup::Press> presses, uint64_t frames = 400) {
    std::memcpy(guest::ram, ram_.data(), ram_.size());
    run = Playback{};
    const size_t called = calls(kTarget).size();
    aim();
    testkit::WriteSet before;
    game::stageStart(kProgram);
    game::demoStart(kCh1DemoInput);
    game::taskCreate(kPlayerUpdate, kPlayerDraw, 32, 2);
    testkit::FrameDriver driver = pads(std::move(presses));
    driver.between = [this](uint64_t) { run.hashes.push_back(frame::hash(captured())); };
    driver.frames(frames);
    for (const testkit::ByteRange& r : before.changes())
      if (!in_pads(r)) {
        run.writes.push_back(r);
        for (uint32_t i = 0; i < r.length; ++i)
          run.written.push_back(guest::read8(r.address + i));
      }
    run.calls = calls(kTarget).size() - called;
    return run;
  }

  testkit::DispatchDouble player_update{kPlayerUpdate}, player_draw{kPlayerDraw};
  Playback run;

private:
  std::vector<uint8_t> ram_;
};

TEST_F(DemoRunTest, OneRecordingPlaysAlikeWhateverThePadsOtherThanStartDo) {
  const Playback quiet = play({});
  const Playback busy = play({{0, 400, kA | kRight, 0},
                              {30, 90, kB | kUp, 1},
                              {100, 101, kX | kY, 0},
                              {150, 300, kLeft | kDown | kX | kY, 1}});
  // The recording as it was made: each run's input, a newly pressed bit only
  // on a run's first frame, and 0 after the stream's end.
  std::vector<uint16_t> want;
  uint8_t previous = 0;
  for (const auto& [input, frames] : kRuns)
    for (uint32_t f = 0; f < frames; ++f) {
      want.push_back(static_cast<uint16_t>(input | (input & ~previous & 0xFF) << 8));
      previous = input;
    }
  want.resize(400, 0);
  EXPECT_EQ(quiet.inputs, want);
  EXPECT_EQ(busy.inputs, want);
  EXPECT_EQ(quiet.randoms, busy.randoms);
  EXPECT_EQ(quiet.hashes, busy.hashes);
  EXPECT_EQ(testkit::to_string(quiet.writes), testkit::to_string(busy.writes));
  EXPECT_TRUE(quiet.written == busy.written);
  // The stage ran its program (the call at scroll 150) and stayed in play.
  EXPECT_EQ(quiet.calls, 1u);
  EXPECT_EQ(busy.calls, 1u);
  EXPECT_EQ(guest::read8(game::core::kGameMode), 0);
  EXPECT_EQ(guest::read8(game::core::kLivesOption), 3);
  EXPECT_EQ(guest::read8(game::player::kLives), 2);
  // The lists held something that changes: the prompt blinks, the text moves.
  std::vector<uint64_t> distinct = quiet.hashes;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_GT(distinct.size(), 100u);
}

TEST_F(DemoRunTest, StartOnTheSecondPadLeavesForTheTitleAndEndsItsFrameAtOnce) {
  const Playback run = play({{200, 201, kStart, 1}}, 201);
  EXPECT_EQ(guest::read8(game::core::kGameMode), 4);
  EXPECT_EQ(run.inputs.size(), 200u); // the player did not run in the frame of the press
  EXPECT_EQ(guest::read32(game::core::kFrameCount), 201u);
}

} // namespace
} // namespace stagetest
