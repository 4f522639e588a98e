// The audio output of a window run: the emulated sound chip's stereo samples,
// gathered into blocks of 512 frames, go to a queue that the audio device's
// callback drains through a small resampler. The queue is kept near a target
// level by steering the resampler's frequency ratio, dropping blocks when the
// run is ahead of the device and adding silence when the device ran dry.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render {

// The device side: a single-producer, single-consumer ring of interleaved
// 16-bit stereo frames that the main thread fills and the audio thread drains
// at the frequency ratio (input frames consumed per output frame), with
// linear interpolation between neighbouring frames.
class AudioStream {
public:
  explicit AudioStream(size_t capacity_frames);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Producer side (main thread).
  // Queues up to count frames of interleaved samples; returns the frames queued
  // (fewer only when the ring is full).
  size_t put(const int16_t* samples, size_t count);
  size_t put_silence(size_t count);
  // Bytes of queued input, four per frame.
  int queued_bytes() const;
  size_t capacity() const { return capacity_; }
  // A ratio above 1 plays faster; refused (false) outside (0, 100].
  bool set_ratio(float ratio);
  float ratio() const { return ratio_.load(std::memory_order_relaxed); }

  // Consumer side (audio thread): fills frames of output. total is the amount
  // asked for in bytes; additional the bytes the queue could not supply, which
  // are filled with silence.
  void pull(int16_t* out, size_t frames, int& additional, int& total);

  // The device's callback (SDL's audio thread): fills len bytes through pull
  // and reports a shortfall through Audio::on_stream.
  static void device_callback(void* stream, Uint8* bytes, int len);

  // The opened playback device (0 when none) and the callback's user data.
  SDL_AudioDeviceID device = 0;
  std::atomic<bool>* ran_dry = nullptr;

private:
  bool pop(int16_t frame[2]);
  bool peek(int16_t frame[2]) const;

  std::vector<int16_t> ring_;
  size_t capacity_;
  std::atomic<size_t> write_{0}; // frames ever written
  std::atomic<size_t> read_{0};  // frames ever read
  std::atomic<float> ratio_{1.0f};
  // Resampler state, audio thread only.
  int16_t current_[2] = {0, 0};
  bool have_current_ = false;
  double phase_ = 0;
};

class Audio {
public:
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Opens the default playback device for signed 16-bit little-endian stereo
  // at rate frames a second. False with error set when there is no audio
  // subsystem or no device; samples are then only counted.
  bool open(uint32_t rate);
  // One stereo sample from the sound chip.
  void push(int16_t left, int16_t right);

  // The device callback's report: more than half of a request could not be
  // served from the queue.
  static void on_stream(void* ran_dry_flag, AudioStream* stream, int additional, int total);

  static constexpr uint32_t block_frames = 512;

  uint32_t limit = 8192; // most frames the queue may hold with a new block
  uint64_t pushed = 0;   // stereo frames pushed
  uint64_t dropped = 0;  // frames dropped, in steps of 512
  uint64_t refills = 0;  // times silence was queued after the device ran dry
  int32_t least = -1;    // least queue level seen after the first second
  int32_t most = 0;      // greatest queue level seen after the first second
  std::unique_ptr<AudioStream> stream;
  std::vector<int16_t> block; // left, right of the block being gathered
  double speed = 1.0;         // set by the run each vertical blank
  float ratio = 1.0f;         // frequency ratio last applied
  std::atomic<bool> ran_dry{false};
  bool dropping = false;
  std::string error;

  uint32_t target() const { return limit / 4; }

private:
  void queue_block();
  bool audio_started_ = false;
};

} // namespace render
