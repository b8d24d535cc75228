// The key clicks laid out in the audio the device pulls: every click asked
// is heard, at its own distance from the others, however the device pulls.

#include "sound/ClickMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Clock = ClickMixer::Clock;
constexpr int kRate = 48000;
constexpr int kFramesPerMs = kRate / 1000;

Clock::time_point At(double ms) {
  return Clock::time_point{} +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

// A click whose first sample alone is full scale: each onset in the output
// is where that sample is.
std::vector<float> MarkedClick(std::size_t frames) {
  std::vector<float> click(frames, 0.25f);
  click[0] = 1.0f;
  return click;
}

struct Device {
  double periodMs = 50;  // a pull every periodMs, of periodMs of audio
  int readsPerPull = 1;  // in this many reads at the same moment
  double lateMs = 0;     // every other pull this late
};

// Clicks asked at the given times, the device pulling from time 0 until
// `untilMs` (a pull before a click asked at the same moment); the mono
// 16-bit output.
std::vector<std::int16_t> Play(const std::vector<float>& click, const std::vector<double>& asks, double untilMs,
                               Device device = {}) {
  ClickMixer mixer({kRate, 1, ClickMixer::Encoding::Int16});
  std::vector<std::int16_t> out;
  const auto readFrames = static_cast<std::size_t>(device.periodMs * kFramesPerMs / device.readsPerPull);
  auto ask = asks.begin();
  for (int k = 0; k * device.periodMs <= untilMs; ++k) {
    const double pull = k * device.periodMs + (k % 2 ? device.lateMs : 0);
    for (; ask != asks.end() && *ask < pull; ++ask) mixer.Ask(click, At(*ask));
    for (int r = 0; r < device.readsPerPull; ++r) {
      const std::size_t at = out.size();
      out.resize(at + readFrames);
      EXPECT_EQ(mixer.Pull(reinterpret_cast<char*>(out.data() + at), readFrames * sizeof(std::int16_t), At(pull)),
                readFrames * sizeof(std::int16_t));
    }
  }
  return out;
}

std::vector<std::size_t> Onsets(const std::vector<std::int16_t>& audio) {
  std::vector<std::size_t> onsets;
  for (std::size_t i = 0; i < audio.size(); ++i)
    if (audio[i] == 32767) onsets.push_back(i);
  return onsets;
}

// With a pull every 50 ms of 50 ms of audio, a click asked at t ms starts
// one pull later: at frame (50 + t) * 48.
std::size_t Expected(double ms) { return static_cast<std::size_t>((50 + ms) * kFramesPerMs); }

std::vector<double> Every(double firstMs, double stepMs, int count) {
  std::vector<double> times;
  for (int i = 0; i < count; ++i) times.push_back(firstMs + stepMs * i);
  return times;
}

struct Case {
  const char* name;
  std::vector<double> asks;
  std::size_t clickFrames;
  Device device;
  std::vector<double> heard;  // the times of the clicks that must be heard
};

TEST(ClickMixer, EachClickStartsAtItsOwnTime) {
  const std::vector<double> hundred = Every(3, 10, 100);
  const std::vector<double> burst = Every(1, 0.5, 40);
  const std::vector<Case> cases = {
      {"one click", {7}, 400, {}, {7}},
      {"100 clicks 10 ms apart, 50 ms pulls", hundred, 400, {}, hundred},
      {"the same, each pull read in 4 pieces", hundred, 400, {50, 4}, hundred},
      {"the same, with clicks longer than the gap", hundred, 2000, {}, hundred},
      // More clicks than can wait before one pull: the newest are heard.
      {"a burst beyond the waiting clicks",
       burst,
       400,
       {},
       std::vector<double>(burst.end() - ClickMixer::kMaxWaiting, burst.end())},
      {"silence between", {5, 1005, 1015}, 400, {}, {5, 1005, 1015}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto audio = Play(MarkedClick(c.clickFrames), c.asks, c.asks.back() + 200, c.device);
    std::vector<std::size_t> expected;
    for (double ms : c.heard) expected.push_back(Expected(ms));
    EXPECT_EQ(Onsets(audio), expected);
  }
}

TEST(ClickMixer, PullsAtUnevenTimesNeitherLoseNorBunchClicks) {
  for (const double lateMs : {5.0, 20.0, 45.0}) {
    SCOPED_TRACE(lateMs);
    const auto onsets = Onsets(Play(MarkedClick(400), Every(3, 10, 100), 1200, {50, 1, lateMs}));
    ASSERT_EQ(onsets.size(), 100u);
    for (std::size_t i = 1; i < onsets.size(); ++i)
      EXPECT_GE(onsets[i] - onsets[i - 1], 10 * kFramesPerMs * 3 / 4) << i;
    // The delay that keeps them apart does not build up.
    EXPECT_LE(onsets.back() - onsets.front(), static_cast<std::size_t>((990 + 50) * kFramesPerMs));
  }
}

TEST(ClickMixer, AClickPlaysUntilItEndsOrTheNextCutsItOff) {
  // 100 frames of click; the second comes 60 frames after the first.
  const auto audio = Play(MarkedClick(100), {10, 10 + 60.0 / kFramesPerMs}, 200);
  const std::size_t first = Expected(10), second = first + 60, end = second + 100;
  ASSERT_EQ(Onsets(audio), (std::vector<std::size_t>{first, second}));
  const auto silent = [](std::int16_t s) { return s == 0; };
  EXPECT_TRUE(std::all_of(audio.begin(), audio.begin() + static_cast<long>(first), silent));
  EXPECT_TRUE(std::none_of(audio.begin() + static_cast<long>(first), audio.begin() + static_cast<long>(end), silent));
  EXPECT_TRUE(std::all_of(audio.begin() + static_cast<long>(end), audio.end(), silent));
}

TEST(ClickMixer, FullScaleAndBeyondSaturateInEveryFormat) {
  const std::vector<float> loud = {1.5f, -1.5f, 1.0f, -1.0f, 0.5f};
  struct Format {
    ClickMixer::Encoding encoding;
    int channels;
  };
  for (const Format format : {Format{ClickMixer::Encoding::Int16, 1}, Format{ClickMixer::Encoding::Int16, 2},
                              Format{ClickMixer::Encoding::Float, 1}, Format{ClickMixer::Encoding::Float, 2}}) {
    SCOPED_TRACE(format.channels);
    ClickMixer mixer({kRate, format.channels, format.encoding});
    mixer.Ask(loud, At(0));
    const bool isFloat = format.encoding == ClickMixer::Encoding::Float;
    const std::size_t frameBytes = static_cast<std::size_t>(format.channels) * (isFloat ? 4 : 2);
    std::vector<char> bytes(frameBytes * loud.size() + frameBytes - 1);  // whole frames only
    ASSERT_EQ(mixer.Pull(bytes.data(), bytes.size(), At(0)), frameBytes * loud.size());
    for (std::size_t i = 0; i < loud.size() * static_cast<std::size_t>(format.channels); ++i) {
      const float want = std::clamp(loud[i / static_cast<std::size_t>(format.channels)], -1.0f, 1.0f);
      if (isFloat) {
        float got;
        std::memcpy(&got, bytes.data() + i * 4, 4);
        EXPECT_EQ(got, want) << i;
      } else {
        std::int16_t got;
        std::memcpy(&got, bytes.data() + i * 2, 2);
        EXPECT_NEAR(got, want * 32767, 0.5) << i;
      }
    }
  }
}

TEST(ClickMixer, ADeviceThatStopsPullingDelaysClicksABoundedTime) {
  ClickMixer mixer({kRate, 1, ClickMixer::Encoding::Int16});
  std::vector<std::int16_t> out(kRate);
  mixer.Pull(reinterpret_cast<char*>(out.data()), 10 * sizeof(std::int16_t), At(0));
  const std::vector<float> click = MarkedClick(10);
  mixer.Ask(click, At(60'000));  // a minute without a pull
  mixer.Pull(reinterpret_cast<char*>(out.data()), out.size() * sizeof(std::int16_t), At(60'000));
  const auto lead = static_cast<std::size_t>(ClickMixer::kMaxLead.count() * kFramesPerMs);
  EXPECT_EQ(Onsets(out), std::vector<std::size_t>{lead});
}

}  // namespace

// The stream suspended after a silence: the mixer says when there is
// nothing left to hear, and after its rest the next click comes in the first
// pull, just past its start (a suspended device pulls nothing: without the
// rest the click would wait the longest lead); a click cut off by the rest
// never comes back.
TEST(ClickMixer, SilentWhenAllIsHeardAndAfterARestTheNextClickComesFirst) {
  ClickMixer mixer({kRate, 1, ClickMixer::Encoding::Int16});
  std::vector<std::int16_t> out(kRate / 10);  // 100 ms pulls
  const auto pull = [&](double ms) {
    mixer.Pull(reinterpret_cast<char*>(out.data()), out.size() * sizeof(std::int16_t), At(ms));
  };
  EXPECT_TRUE(mixer.Silent()) << "nothing asked yet";
  pull(0);
  const std::vector<float> click = MarkedClick(10 * kFramesPerMs);  // 10 ms
  mixer.Ask(click, At(95));
  EXPECT_FALSE(mixer.Silent()) << "waiting";
  pull(100);  // it starts 95 ms into this pull, its last 5 ms come in the next
  EXPECT_EQ(Onsets(out), std::vector<std::size_t>{95 * kFramesPerMs});
  EXPECT_FALSE(mixer.Silent()) << "playing";
  pull(200);
  EXPECT_TRUE(mixer.Silent()) << "heard to its end";

  mixer.Ask(click, At(250));
  mixer.Rest();  // Stop: cut off before it was heard
  EXPECT_TRUE(mixer.Silent());
  mixer.Ask(click, At(60'000));  // a minute later, the stream resumed
  pull(60'010);
  const auto lead = static_cast<std::size_t>(ClickMixer::kLeadAfterRest.count() * kFramesPerMs);
  EXPECT_EQ(Onsets(out), std::vector<std::size_t>{lead}) << "only the new click, at once";
}
