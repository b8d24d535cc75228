#include "sound/WaveFile.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// libsndfile reading from the bytes in memory: the file's start, already
// read within its limit.
struct Bytes {
  std::string_view bytes;
  sf_count_t at = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<Bytes*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto& in = *static_cast<Bytes*>(user);
  const sf_count_t base = whence == SEEK_CUR ? in.at : whence == SEEK_END ? Length(user) : 0;
  in.at = std::clamp<sf_count_t>(base + offset, 0, Length(user));
  return in.at;
}

sf_count_t Read(void* to, sf_count_t count, void* user) {
  auto& in = *static_cast<Bytes*>(user);
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, Length(user) - in.at);
  std::copy_n(in.bytes.data() + in.at, n, static_cast<char*>(to));
  in.at += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<Bytes*>(user)->at; }

// Below it, a "wave" is more likely a broken header than a sound.
constexpr int kLowestRate = 1000;

}  // namespace

std::vector<float> DecodeWave(std::string_view bytes, int sampleRate) {
  if (sampleRate < 1) return {};
  Bytes in{bytes};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open_virtual(&io, SFM_READ, &info, &in), sf_close);
  if (!file || info.channels < 1 || info.samplerate < kLowestRate) return {};

  // The input frames the longest click takes at most, read whole, then the
  // first channel converted to sampleRate by taking the nearest sample:
  // enough for a click.
  const auto outRate = static_cast<sf_count_t>(sampleRate);
  const auto inRate = static_cast<sf_count_t>(info.samplerate);
  const sf_count_t longest = outRate * kMaxClickMilliseconds / 1000;
  // Compressed formats make more samples than bytes: no more than one a byte.
  const sf_count_t wanted =
      std::min<sf_count_t>(longest * inRate / outRate + 1, static_cast<sf_count_t>(kMaxWaveFileBytes) / info.channels);
  std::vector<float> frames(static_cast<std::size_t>(wanted * info.channels));
  const sf_count_t got = sf_readf_float(file.get(), frames.data(), wanted);
  const sf_count_t outFrames = std::min(got * outRate / inRate, longest);
  std::vector<float> samples(static_cast<std::size_t>(std::max<sf_count_t>(outFrames, 0)));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto frame = static_cast<std::size_t>(static_cast<sf_count_t>(i) * inRate / outRate);
    // Floating-point waves may hold values past full scale.
    samples[i] = std::clamp(frames[frame * static_cast<std::size_t>(info.channels)], -1.0f, 1.0f);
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
