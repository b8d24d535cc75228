// The key click from whatever the wave decoder answers (it read a hostile
// file, so the answer is not trusted), at any device rate: no crash, never
// more than the longest click, every sample within [-1, 1].

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "sound/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first two bytes choose the device's rate (0 to 65535 Hz, the odd
  // ones included); the rest is the decoder's answer.
  if (size < 2) return 0;
  const int rate = data[0] | data[1] << 8;
  const std::string_view answer(reinterpret_cast<const char*>(data) + 2, size - 2);
  const auto samples = ClickFromDecoded(answer, rate);
  if (samples.size() > static_cast<std::size_t>(rate) * kMaxClickMilliseconds / 1000) {
    std::fprintf(stderr, "%zu samples at %d Hz: longer than the longest click\n", samples.size(), rate);
    std::abort();
  }
  for (float sample : samples) {
    if (!(sample >= -1.0f && sample <= 1.0f)) {
      std::fprintf(stderr, "a sample out of range: %f\n", static_cast<double>(sample));
      std::abort();
    }
  }
  return 0;
}
