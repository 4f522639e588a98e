#include "frontend/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// An output opened on the dummy driver with its device paused, so that only
// the test drains the queue (through the same pull the device callback uses).
class AudioTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(audio.open(44100)) << audio.error;
    SDL_PauseAudioDevice(audio.stream->device, 1);
    audio.ran_dry = false;
  }

  // Pushes n frames of the same sample.
  void push(size_t n, int16_t value = 100) {
    for (size_t i = 0; i < n; ++i)
      audio.push(value, static_cast<int16_t>(-value));
  }
  int queued() const { return audio.stream->queued_bytes() / 4; }
  // Plays frames off the queue until it holds `left`.
  void drain_to(int left) {
    int16_t out[2];
    int additional = 0, total = 0;
    while (queued() > left)
      audio.stream->pull(out, 1, additional, total);
  }

  render::Audio audio;
};

TEST_F(AudioTest, RatioFollowsTheQueueAroundItsTarget) {
  struct Case {
    size_t queued;
    double speed;
    float ratio;
  } cases[] = {
      {2048, 1.0, 1.0f},   {4096, 1.0, 1.002f}, {7000, 1.0, 1.002f}, {0, 1.0, 0.998f},
      {1024, 1.0, 0.999f}, {2048, 1.5, 1.5f},   {0, 0.5, 0.499f},    {3072, 2.0, 2.002f},
  };
  for (const Case& c : cases) {
    drain_to(0);
    audio.stream->put_silence(c.queued);
    audio.speed = c.speed;
    push(512);
    EXPECT_FLOAT_EQ(audio.ratio, c.ratio) << c.queued << " at speed " << c.speed;
    EXPECT_FLOAT_EQ(audio.stream->ratio(), c.ratio);
  }
}

TEST_F(AudioTest, BlocksQueueAndOverfillingDropsUntilBackAtTheTarget) {
  push(511);
  EXPECT_EQ(queued(), 0); // the block is still being gathered
  push(1);
  EXPECT_EQ(queued(), 512);
  EXPECT_EQ(audio.pushed, 512u);

  drain_to(0);
  audio.stream->put_silence(7681); // one block more would pass 8192
  push(512);
  EXPECT_EQ(audio.dropped, 512u);
  EXPECT_TRUE(audio.dropping);
  EXPECT_EQ(queued(), 7681);
  drain_to(3000);
  push(512); // 3000 queued: fits, but still dropping down to the target
  EXPECT_EQ(audio.dropped, 1024u);
  EXPECT_EQ(queued(), 3000);
  drain_to(2048);
  push(512); // at the target: queued again
  EXPECT_FALSE(audio.dropping);
  EXPECT_EQ(audio.dropped, 1024u);
  EXPECT_EQ(queued(), 2048 + 512);
  push(512); // above the target, not dropping: queued
  EXPECT_EQ(queued(), 2048 + 1024);
  EXPECT_EQ(audio.dropped, 1024u);
}

TEST_F(AudioTest, RunningDryQueuesSilenceUpToTheTarget) {
  audio.stream->put_silence(100);
  audio.ran_dry = true;
  push(512);
  EXPECT_EQ(audio.refills, 1u);
  EXPECT_EQ(queued(), 100 + 1436 + 512);
  EXPECT_FALSE(audio.ran_dry); // taken by the push
  // Dry again with the queue near the target: no silence is needed.
  drain_to(1600);
  audio.ran_dry = true;
  push(512);
  EXPECT_EQ(audio.refills, 1u);
  EXPECT_EQ(queued(), 1600 + 512);
}

TEST_F(AudioTest, QueueLevelsAreMeasuredAfterTheFirstSecond) {
  // 44,100 frames are 86 whole blocks and 68 frames; the block ending past
  // 44,100 is the first measured. The device drains a block per block pushed.
  for (int b = 0; b < 86; ++b) {
    push(512);
    drain_to(0);
  }
  EXPECT_EQ(audio.least, -1);
  EXPECT_EQ(audio.most, 0);
  audio.stream->put_silence(1000);
  push(512);
  EXPECT_EQ(audio.least, 1000);
  EXPECT_EQ(audio.most, 1000);
  push(512);
  drain_to(10);
  push(512);
  EXPECT_EQ(audio.least, 10);
  EXPECT_EQ(audio.most, 1512);
  EXPECT_EQ(audio.dropped, 0u);
}

TEST(Audio, WithoutADeviceSamplesAreOnlyCounted) {
  render::Audio audio;
  for (int i = 0; i < 2000; ++i)
    audio.push(1, 2);
  EXPECT_EQ(audio.pushed, 2000u);
  EXPECT_TRUE(audio.block.empty());
  EXPECT_EQ(audio.dropped, 0u);
  EXPECT_EQ(audio.least, -1);
}

TEST(AudioStream, ResamplesAtTheFrequencyRatio) {
  // Input frames k give left = 100 k, right = -100 k.
  auto input = [](size_t n) {
    std::vector<int16_t> v;
    for (size_t k = 0; k < n; ++k) {
      v.push_back(static_cast<int16_t>(100 * k));
      v.push_back(static_cast<int16_t>(-100 * static_cast<int>(k)));
    }
    return v;
  };
  struct Case {
    float ratio;
    std::vector<int16_t> left; // expected left samples of 6 output frames
  } cases[] = {
      {1.0f, {0, 100, 200, 300, 400, 500}},
      {2.0f, {0, 200, 400, 600, 800, 1000}},
      {0.5f, {0, 50, 100, 150, 200, 250}},
      {1.5f, {0, 150, 300, 450, 600, 750}},
  };
  for (const Case& c : cases) {
    render::AudioStream s(64);
    auto in = input(20);
    ASSERT_EQ(s.put(in.data(), 20), 20u);
    ASSERT_TRUE(s.set_ratio(c.ratio));
    std::vector<int16_t> out(12, 7);
    int additional = -1, total = -1;
    s.pull(out.data(), 6, additional, total);
    EXPECT_EQ(total, 24);
    EXPECT_EQ(additional, 0);
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(out[2 * i], c.left[i]) << "ratio " << c.ratio << " frame " << i;
      EXPECT_EQ(out[2 * i + 1], -c.left[i]);
    }
  }
}

TEST(AudioStream, AShortQueueEndsInSilenceAndReportsTheShortfall) {
  render::AudioStream s(16);
  std::vector<int16_t> in(8 * 2, 1000);
  s.put(in.data(), 8);
  EXPECT_EQ(s.queued_bytes(), 32);
  std::vector<int16_t> out(20 * 2, 7);
  int additional = 0, total = 0;
  s.pull(out.data(), 20, additional, total);
  EXPECT_EQ(total, 80);
  EXPECT_EQ(additional, 12 * 4);
  EXPECT_EQ(out[15], 1000);
  EXPECT_EQ(out[16], 0);
  EXPECT_EQ(out[39], 0);
  // A full ring takes no more than its capacity.
  EXPECT_EQ(s.put_silence(100), 16u);
  EXPECT_EQ(s.queued_bytes(), 64);
  EXPECT_FALSE(s.set_ratio(0.0f));
  EXPECT_FALSE(s.set_ratio(-1.0f));
  EXPECT_EQ(s.ratio(), 1.0f);
}

TEST(AudioStream, RanDryIsReportedWhenMoreThanHalfIsMissing) {
  struct Case {
    int additional, total;
    bool dry;
  } cases[] = {{0, 2048, false}, {1024, 2048, false}, {1025, 2048, true}, {2048, 2048, true}, {0, 0, false}};
  for (const Case& c : cases) {
    std::atomic<bool> flag{false};
    render::Audio::on_stream(&flag, nullptr, c.additional, c.total);
    EXPECT_EQ(flag.load(), c.dry) << c.additional << " of " << c.total;
  }
}

TEST(AudioStream, TheDeviceCallbackFillsItsBufferAndReportsRunningDry) {
  std::atomic<bool> dry{false};
  render::AudioStream s(1024);
  s.ran_dry = &dry;
  std::vector<int16_t> in(2 * 300, 0);
  for (size_t i = 0; i < in.size(); ++i)
    in[i] = static_cast<int16_t>(i + 1);
  s.put(in.data(), 300);
  std::vector<int16_t> out(2 * 512, 7);
  // 300 of 512 frames: less than half missing.
  render::AudioStream::device_callback(&s, reinterpret_cast<Uint8*>(out.data()), 2048);
  EXPECT_FALSE(dry.load());
  EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 600), in);
  EXPECT_EQ(out[600], 0);
  EXPECT_EQ(out[1023], 0);
  // Nothing left: the whole request is missing.
  render::AudioStream::device_callback(&s, reinterpret_cast<Uint8*>(out.data()), 2048);
  EXPECT_TRUE(dry.load());
  EXPECT_EQ(out[0], 0);
}

} // namespace
