/*
 * Carries stereo samples from the main thread to the audio device at a slightly variable speed.
 * Audio gathers pushed samples into blocks and, once one is full, measures the queue, adjusts the
 * resampling ratio and then queues or drops the block. On SDL's audio thread the device callback
 * pulls frames from the same ring, resamples them and reports a large shortfall. The threads meet
 * in the ring with its two counters, the ratio and the ran-dry flag. Without an open device,
 * pushes are just counted.
 */
#include "frontend/audio.h"

#include <algorithm>
#include <cmath>

#include "frontend/jitter.h"
#include "frontend/pacing.h"

namespace render {

void AudioStream::device_callback(void* user, Uint8* bytes, int len) {
  auto* stream = static_cast<AudioStream*>(user);
  int additional = 0, total = 0;
  if (Jitter::most() > 0) {
    if (Jitter::one_in(4)) {
      sleep_seconds(Jitter::delay());
      Jitter::pulls_late += 1;
    } else if (Jitter::one_in(3)) {
      // A request taken ahead of its time, its samples lost.
      std::vector<int16_t> ahead(static_cast<size_t>(len) / 2);
      stream->pull(ahead.data(), ahead.size() / 2, additional, total);
      Jitter::pulls_early += 1;
    }
  }
  stream->pull(reinterpret_cast<int16_t*>(bytes), static_cast<size_t>(len) / 4, additional, total);
  // A partial frame at the end (never with a stereo 16-bit device) stays silent.
  for (int i = len & ~3; i < len; ++i)
    bytes[i] = 0;
  Audio::on_stream(stream->ran_dry, stream, additional, total);
}

AudioStream::AudioStream(size_t capacity_frames) : ring_(capacity_frames * 2, 0), capacity_(capacity_frames) {}

AudioStream::~AudioStream() {
  if (device)
    SDL_CloseAudioDevice(device);
}

size_t AudioStream::put(const int16_t* samples, size_t count) {
  const size_t w = write_.load(std::memory_order_relaxed);
  // The counters grow without wrapping to the ring size, so w - r is the number of queued frames.
  // Acquire pairs with the release in pop: a slot is reused after the consumer has copied it.
  const size_t r = read_.load(std::memory_order_acquire);
  const size_t n = std::min(count, capacity_ - (w - r));
  for (size_t i = 0; i < n; ++i) {
    // The counter picks a slot and doubling gives its left sample: with 16384 slots, frame 16385
    // lands in slot 1, at index 2.
    const size_t at = (w + i) % capacity_ * 2;
    ring_[at] = samples ? samples[2 * i] : 0;
    ring_[at + 1] = samples ? samples[2 * i + 1] : 0;
  }
  write_.store(w + n, std::memory_order_release);
  return n;
}

size_t AudioStream::put_silence(size_t count) { return put(nullptr, count); }

int AudioStream::queued_bytes() const {
  const size_t w = write_.load(std::memory_order_acquire);
  const size_t r = read_.load(std::memory_order_acquire);
  return static_cast<int>((w - r) * 4);
}

bool AudioStream::set_ratio(float r) {
  // Written as a negation so that NaN is refused too.
  if (!(r > 0.0f && r <= 100.0f))
    return false;
  ratio_.store(r, std::memory_order_relaxed);
  return true;
}

bool AudioStream::peek(int16_t frame[2]) const {
  const size_t r = read_.load(std::memory_order_relaxed);
  if (write_.load(std::memory_order_acquire) == r)
    return false;
  const size_t at = r % capacity_ * 2;
  frame[0] = ring_[at];
  frame[1] = ring_[at + 1];
  return true;
}

bool AudioStream::pop(int16_t frame[2]) {
  if (!peek(frame))
    return false;
  read_.store(read_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  return true;
}

void AudioStream::pull(int16_t* out, size_t frames, int& additional, int& total) {
  const double step = ratio_.load(std::memory_order_relaxed);
  size_t made = 0;
  for (; made < frames; ++made) {
    if (!have_current_) {
      if (!pop(current_))
        break;
      have_current_ = true;
    }
    int16_t next[2];
    if (phase_ > 0 && peek(next)) {
      for (int c = 0; c < 2; ++c)
        out[2 * made + c] = static_cast<int16_t>(std::lround(current_[c] + (next[c] - current_[c]) * phase_));
    } else {
      out[2 * made] = current_[0];
      out[2 * made + 1] = current_[1];
    }
    // The frame at the current position is used up once the position passes
    // it; whole steps beyond it skip frames.
    phase_ += step;
    while (phase_ >= 1.0) {
      phase_ -= 1.0;
      if (have_current_) {
        have_current_ = false;
        continue;
      }
      int16_t skipped[2];
      if (!pop(skipped)) {
        // The queue ended in mid-skip; forgetting the rest of the step keeps frames that arrive
        // later from being skipped for it.
        phase_ = 0;
        break;
      }
    }
  }
  std::fill(out + 2 * made, out + 2 * frames, int16_t{0});
  total = static_cast<int>(frames * 4);
  additional = static_cast<int>((frames - made) * 4);
}

// Of a 2048-byte request, 1028 missing bytes set the flag and 1024 do not. push clears it at the
// next full block.
void Audio::on_stream(void* ran_dry_flag, AudioStream*, int additional, int total) {
  if (total > 0 && total / 2 < additional)
    static_cast<std::atomic<bool>*>(ran_dry_flag)->store(true);
}

Audio::Audio() = default;

Audio::~Audio() {
  if (stream) {
    stream.reset(); // closes the device before the subsystem goes
    if (audio_started_)
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool Audio::open(uint32_t rate) {
  if (stream)
    return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return false;
  }
  // Room for the most the queue holds plus the silence of a refill.
  auto s = std::make_unique<AudioStream>(size_t{limit} * 2);
  s->ran_dry = &ran_dry;
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(rate);
  want.format = AUDIO_S16LSB;
  want.channels = 2;
  want.samples = block_frames;
  want.callback = AudioStream::device_callback;
  want.userdata = s.get();
  SDL_AudioSpec have{};
  s->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (s->device == 0) {
    error = std::string("no playback device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  stream = std::move(s);
  audio_started_ = true;
  SDL_PauseAudioDevice(stream->device, 0);
  block.reserve(block_frames * 2);
  return true;
}

void Audio::queue_block() { stream->put(block.data(), block.size() / 2); }

void Audio::push(int16_t left, int16_t right) {
  pushed += 1;
  if (!stream)
    return;
  block.push_back(left);
  block.push_back(right);
  if (block.size() < block_frames * 2)
    return;

  const int raw = stream->queued_bytes();
  const int32_t q = raw / 4;
  if (pushed > 44100) {
    least = least < 0 ? q : std::min(least, q);
    most = std::max(most, q);
  }

  const double t = target();
  // With the default limit the target is 2048 frames: an empty queue gives e = -1 and a ratio of
  // 0.998 times speed, while 4096 frames or more give 1.002 times.
  const double e = std::min(1.0, (q - t) / t);
  const float r = static_cast<float>(speed * (1.0 + 0.002 * e));
  if (std::fabs(r - ratio) > 0.00001f && stream->set_ratio(r))
    ratio = r;

  const bool dry = ran_dry.exchange(false);
  bool drop = false;
  if (raw >= -3) {
    if (dry && static_cast<int32_t>(target()) > q + static_cast<int32_t>(block_frames)) {
      // At the default limit an empty queue gets 2048 - 0 - 512 = 1536 frames of silence, and the
      // block queued below brings it to the target. The condition keeps the unsigned subtraction
      // from wrapping.
      stream->put_silence(target() - static_cast<uint32_t>(q) - block_frames);
      refills += 1;
    }
    drop = q + block_frames > limit;
  }
  // Dropping has hysteresis: at the default limit it starts above 7680 queued frames and goes on
  // until the level is down to 2048, rather than switching at every block.
  if (drop) {
    dropping = true;
    dropped += block_frames;
  } else if (static_cast<int32_t>(target()) >= q) {
    dropping = false;
    queue_block();
  } else if (dropping) {
    dropped += block_frames;
  } else {
    queue_block();
  }
  block.clear();
}

} // namespace render
