#include "sound/ClickMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

ClickMixer::ClickMixer(Format format) : format_(format) {}

void ClickMixer::Ask(const std::vector<float>& click, Clock::time_point when) {
  // Before the first pull, the first click sets the clock: those after it
  // keep their distance to it.
  if (!lastPull_) lastPull_ = when - startLead_;
  const std::int64_t leadFrames = Frames(kMaxLead);
  std::int64_t onset = nextFrame_ + std::min(Frames(when - *lastPull_), leadFrames);
  // The device pulls chunks of even size at uneven times, which moves a
  // click a few milliseconds either way: never closer to the click before
  // than three quarters of the time between them, or two would run into one
  // (the second cutting off the first at its start). The delay this adds
  // wears off at a quarter of the gap per click.
  if (lastAsk_) onset = std::max(onset, lastOnset_ + Frames(when - *lastAsk_) * 3 / 4);
  onset = std::min(onset, nextFrame_ + leadFrames);
  if (count_ == kMaxWaiting) {
    first_ = (first_ + 1) % kMaxWaiting;
    --count_;
  }
  waiting_[(first_ + count_) % kMaxWaiting] = Voice{&click, onset};
  ++count_;
  lastOnset_ = onset;
  lastAsk_ = when;
}

std::int64_t ClickMixer::Frames(Clock::duration time) const {
  const auto clamped = std::clamp<Clock::duration>(time, Clock::duration::zero(), std::chrono::hours(1));
  return std::chrono::duration_cast<std::chrono::nanoseconds>(clamped).count() * format_.sampleRate / 1'000'000'000;
}

std::size_t ClickMixer::Pull(char* out, std::size_t maxBytes, Clock::time_point when) {
  const std::size_t frameBytes = FrameBytes();
  const std::size_t frames = frameBytes ? maxBytes / frameBytes : 0;
  for (std::size_t f = 0; f < frames; ++f) {
    const std::int64_t frame = nextFrame_ + static_cast<std::int64_t>(f);
    // Onsets are never behind the pulled audio nor before the click asked
    // before, so each waiting click starts exactly at its own.
    while (count_ && waiting_[first_].onset <= frame) {
      playing_ = waiting_[first_];
      first_ = (first_ + 1) % kMaxWaiting;
      --count_;
    }
    float value = 0;
    if (playing_.samples) {
      const auto at = static_cast<std::size_t>(frame - playing_.onset);
      if (at < playing_.samples->size())
        value = (*playing_.samples)[at];
      else
        playing_.samples = nullptr;
    }
    WriteFrame(out + f * frameBytes, value);
  }
  nextFrame_ += static_cast<std::int64_t>(frames);
  lastPull_ = when;
  return frames * frameBytes;
}

bool ClickMixer::Silent() const {
  return count_ == 0 &&
         (!playing_.samples || nextFrame_ >= playing_.onset + static_cast<std::int64_t>(playing_.samples->size()));
}

void ClickMixer::Rest() {
  count_ = 0;
  playing_ = {};
  lastPull_.reset();
  lastAsk_.reset();
  startLead_ = kLeadAfterRest;
}

std::size_t ClickMixer::FrameBytes() const {
  const std::size_t sampleBytes = format_.encoding == Encoding::Float ? sizeof(float) : sizeof(std::int16_t);
  return static_cast<std::size_t>(std::max(format_.channels, 0)) * sampleBytes;
}

void ClickMixer::WriteFrame(char* out, float value) const {
  value = std::clamp(value, -1.0f, 1.0f);
  for (int c = 0; c < format_.channels; ++c) {
    if (format_.encoding == Encoding::Float) {
      std::memcpy(out, &value, sizeof value);
      out += sizeof value;
    } else {
      const auto pcm = static_cast<std::int16_t>(std::lround(value * 32767.0f));
      std::memcpy(out, &pcm, sizeof pcm);
      out += sizeof pcm;
    }
  }
}
