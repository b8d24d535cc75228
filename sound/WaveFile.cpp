#include "sound/WaveFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

std::uint32_t Le32(const char* p) {
  return static_cast<std::uint8_t>(p[0]) | static_cast<std::uint8_t>(p[1]) << 8 |
         static_cast<std::uint8_t>(p[2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[3])) << 24;
}
std::uint16_t Le16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) | static_cast<std::uint8_t>(p[1]) << 8);
}

constexpr std::uint16_t kPcm = 1;

}  // namespace

std::vector<float> DecodeWave(std::string_view bytes, int sampleRate) {
  if (sampleRate < 1 || bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return {};

  int channels = 0, rate = 0, bits = 0;
  std::string_view data;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = Le32(&bytes[at + 4]);
    const std::size_t room = bytes.size() - at - 8;
    if (id == "data") {
      // Often the last chunk, and the one a cut-off file loses its end of.
      data = bytes.substr(at + 8, std::min(size, room));
    } else if (size > room) {
      break;
    } else if (id == "fmt " && size >= 16) {
      const char* body = &bytes[at + 8];
      if (Le16(body) != kPcm) return {};
      channels = Le16(body + 2);
      rate = static_cast<int>(std::min<std::uint32_t>(Le32(body + 4), 1'000'000));
      bits = Le16(body + 14);
    }
    if (size >= room) break;
    at += 8 + size + (size & 1);
  }
  if (channels < 1 || rate < 1000 || (bits != 8 && bits != 16 && bits != 32)) return {};

  const std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
  const std::size_t frames = data.size() / frameBytes;
  const auto outRate = static_cast<std::size_t>(sampleRate);
  const auto inRate = static_cast<std::size_t>(rate);
  const std::size_t outFrames =
      std::min(frames * outRate / inRate, outRate * static_cast<std::size_t>(kMaxClickMilliseconds) / 1000);
  std::vector<float> samples;
  samples.reserve(outFrames);
  // Nearest-sample conversion of the first channel: enough for a click.
  for (std::size_t i = 0; i < outFrames; ++i) {
    const char* frame = data.data() + (i * inRate / outRate) * frameBytes;
    float value = 0;
    if (bits == 8) value = static_cast<float>(static_cast<std::uint8_t>(frame[0]) - 128) / 128.0f;
    if (bits == 16) value = static_cast<float>(static_cast<std::int16_t>(Le16(frame))) / 32768.0f;
    if (bits == 32) value = static_cast<float>(static_cast<std::int32_t>(Le32(frame))) / 2147483648.0f;
    samples.push_back(value);
  }
  return samples;
}

std::vector<float> ReadWaveFile(const std::string& path, int sampleRate) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string bytes(kMaxWaveFileBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return DecodeWave(bytes, sampleRate);
}
