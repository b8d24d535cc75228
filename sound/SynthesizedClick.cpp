/*
 * Builds the built-in click from seeded noise and a decaying sine, so its samples depend only on
 * the sample rate.
 */
#include "sound/SynthesizedClick.h"

#include <algorithm>
#include <cmath>
#include <random>

std::vector<float> SynthesizedClick(int sampleRate) {
  // At 48000 Hz this is 864 samples; a rate below 56, or a negative one, gives an empty click.
  const int length = sampleRate * 18 / 1000;  // 18 ms
  std::vector<float> samples(static_cast<std::size_t>(std::max(length, 0)));
  std::minstd_rand noise(7);  // the same click every time
  std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    // The noise decays at 900 per second against the thump's 250, so the snap is gone long before
    // the thump.
    const float snap = spread(noise) * std::exp(-t * 900.0f);
    const float thump = std::sin(2 * kPi * 180.0f * t) * std::exp(-t * 250.0f);
    samples[static_cast<std::size_t>(i)] = 0.45f * snap + 0.35f * thump;
  }
  return samples;
}
