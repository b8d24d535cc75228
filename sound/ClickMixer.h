#pragma once
// Where each key click goes in the outgoing audio. No Qt, no sound device.
//
// The sound device pulls its audio in chunks, some 50 ms of it at a time.
// Restarting one click at each request let only the last click asked between
// two pulls be heard: about 20 a second however fast the typing. Here a
// click is placed in the next chunk at the offset it was asked at since the
// last pull, so clicks asked 10 ms apart sound 10 ms apart, one pull later
// (give or take the unevenness of the device's pulls).
// A click plays from its onset until it ends or the next click's onset cuts
// it off, as the system's player of the original program does: one click
// sounds at a time, so no sum can overflow.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class ClickMixer {
 public:
  using Clock = std::chrono::steady_clock;

  enum class Encoding { Int16, Float };
  struct Format {
    int sampleRate;
    int channels;
    Encoding encoding;
  };

  // Clicks asked and not started yet: beyond this many the oldest of them is
  // dropped, so that a device that stops pulling costs no memory.
  static constexpr std::size_t kMaxWaiting = 32;
  // How far past the audio pulled so far a click may be put, whatever time
  // went by since the last pull: bounds the delay of a click.
  static constexpr std::chrono::milliseconds kMaxLead{250};
  // Where the first click after a rest goes in the first pull: a device
  // resumed plays what it held before, and when that runs out before the
  // next pull it skips the start of that pull; silence first keeps the
  // click whole.
  static constexpr std::chrono::milliseconds kLeadAfterRest{40};

  explicit ClickMixer(Format format);

  // A click asked at `when`; its samples (mono, -1 to 1) must outlive the
  // mixer: nothing is copied or allocated here.
  void Ask(const std::vector<float>& click, Clock::time_point when);

  // The next audio, pulled by the device at `when`: as many whole frames as
  // fit in maxBytes, in the device's format; full scale and beyond become
  // the largest sample, never one of the other sign. Returns the bytes
  // written.
  std::size_t Pull(char* out, std::size_t maxBytes, Clock::time_point when);

  // Nothing playing, nothing waiting: the device pulls silence.
  bool Silent() const;
  // The device stops pulling for a while (its stream suspended): the clicks
  // not heard yet are dropped, and the next click asked starts the next
  // pull, as the first one did, instead of waiting for the time gone by.
  void Rest();

 private:
  struct Voice {
    const std::vector<float>* samples = nullptr;
    std::int64_t onset = 0;  // the frame it starts at
  };
  std::int64_t Frames(Clock::duration time) const;  // 0 for a negative time
  std::size_t FrameBytes() const;
  void WriteFrame(char* out, float value) const;

  Format format_;
  std::array<Voice, kMaxWaiting> waiting_;  // a ring, oldest first
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  Voice playing_;
  std::int64_t nextFrame_ = 0;  // the first frame of the next pull
  std::int64_t lastOnset_ = 0;
  std::optional<Clock::time_point> lastPull_;
  std::optional<Clock::time_point> lastAsk_;
  Clock::duration startLead_{};  // before the first pull, the first click's place in it
};
