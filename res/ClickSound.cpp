#include "res/ClickSound.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

namespace {

std::uint32_t Le32(const char* p) {
  return static_cast<std::uint8_t>(p[0]) | static_cast<std::uint8_t>(p[1]) << 8 |
         static_cast<std::uint8_t>(p[2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[3])) << 24;
}
std::uint16_t Le16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) | static_cast<std::uint8_t>(p[1]) << 8);
}

}  // namespace

std::vector<float> ReadWaveFile(const std::string& path, int sampleRate) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return {};

  int channels = 0, rate = 0, bits = 0;
  std::string_view data;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = Le32(&bytes[at + 4]);
    if (size > bytes.size() - at - 8) break;
    const char* body = &bytes[at + 8];
    if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
      if (Le16(body) != 1) return {};  // PCM only
      channels = Le16(body + 2);
      rate = static_cast<int>(Le32(body + 4));
      bits = Le16(body + 14);
    } else if (bytes.compare(at, 4, "data") == 0) {
      data = std::string_view(body, size);
    }
    at += 8 + size + (size & 1);
  }
  if (channels < 1 || rate < 1000 || (bits != 8 && bits != 16 && bits != 32) || data.empty()) return {};

  const std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
  const std::size_t frames = data.size() / frameBytes;
  std::vector<float> samples;
  // Nearest-sample conversion of the first channel: enough for a click.
  const std::size_t outFrames = frames * static_cast<std::size_t>(sampleRate) / static_cast<std::size_t>(rate);
  samples.reserve(outFrames);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const char* frame =
        data.data() + (i * static_cast<std::size_t>(rate) / static_cast<std::size_t>(sampleRate)) * frameBytes;
    float value = 0;
    if (bits == 8) value = (static_cast<std::uint8_t>(frame[0]) - 128) / 128.0f;
    if (bits == 16) value = static_cast<std::int16_t>(Le16(frame)) / 32768.0f;
    if (bits == 32) value = static_cast<float>(static_cast<std::int32_t>(Le32(frame))) / 2147483648.0f;
    samples.push_back(value);
  }
  return samples;
}

std::vector<float> SynthesizedClick(int sampleRate) {
  const int length = sampleRate * 18 / 1000;  // 18 ms
  std::vector<float> samples(static_cast<std::size_t>(length));
  std::minstd_rand noise(7);  // the same click every time
  std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    const float snap = spread(noise) * std::exp(-t * 900.0f);
    const float thump = std::sin(2 * kPi * 180.0f * t) * std::exp(-t * 250.0f);
    samples[static_cast<std::size_t>(i)] = 0.45f * snap + 0.35f * thump;
  }
  return samples;
}
