// The key click file: the ordinary waves libsndfile writes are played, read
// by the wave decoder; the limits that keep a large, odd or hostile
// keyclick.wav from hurting the typing; the decoder's answer never trusted.

#include "sound/WaveFile.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/ReadWaveFile.h"
#include "tests/support/TempFolder.h"

namespace {

const std::filesystem::path kDecoder = JARGONIX_WAVE_DECODER;
constexpr int kDeviceRate = 48000;

// A wave written by libsndfile: the first channel 0.5 for the first half of
// its frames and -0.25 for the second, the other channels 0.9.
void WriteWave(const std::filesystem::path& path, int format, int channels, int rate, sf_count_t frames) {
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = rate;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  std::vector<float> samples(static_cast<std::size_t>(frames * channels), 0.9f);
  for (sf_count_t i = 0; i < frames; ++i)
    samples[static_cast<std::size_t>(i * channels)] = i < frames / 2 ? 0.5f : -0.25f;
  EXPECT_EQ(sf_writef_float(file, samples.data(), frames), frames);
  sf_close(file);
}

TEST(WaveFile, PlaysTheOrdinaryWavesLibsndfileWrites) {
  struct Case {
    const char* name;
    int format;
    int channels;
    int rate;
    float tolerance;  // the format's own loss
  };
  constexpr int kWav = SF_FORMAT_WAV, kWavEx = SF_FORMAT_WAVEX;
  const Case cases[] = {
      {"8-bit mono", kWav | SF_FORMAT_PCM_U8, 1, 8000, 0.01f},
      {"16-bit mono", kWav | SF_FORMAT_PCM_16, 1, 44100, 0.001f},
      {"16-bit stereo", kWav | SF_FORMAT_PCM_16, 2, 48000, 0.001f},
      {"24-bit stereo", kWav | SF_FORMAT_PCM_24, 2, 96000, 0.001f},
      {"32-bit mono", kWav | SF_FORMAT_PCM_32, 1, 22050, 0.001f},
      {"float stereo", kWav | SF_FORMAT_FLOAT, 2, 44100, 0.0f},
      {"double mono", kWav | SF_FORMAT_DOUBLE, 1, 11025, 0.0f},
      {"mu-law", kWav | SF_FORMAT_ULAW, 1, 8000, 0.02f},
      {"A-law", kWav | SF_FORMAT_ALAW, 1, 8000, 0.02f},
      {"IMA ADPCM", kWav | SF_FORMAT_IMA_ADPCM, 1, 22050, 0.05f},
      {"MS ADPCM stereo", kWav | SF_FORMAT_MS_ADPCM, 2, 44100, 0.05f},
      {"extensible 16-bit stereo", kWavEx | SF_FORMAT_PCM_16, 2, 44100, 0.001f},
      {"extensible 24-bit 5.1", kWavEx | SF_FORMAT_PCM_24, 6, 48000, 0.001f},
      {"extensible float", kWavEx | SF_FORMAT_FLOAT, 1, 32000, 0.0f},
  };
  const TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder / "keyclick.wav";
    const sf_count_t frames = c.rate / 10;  // a tenth of a second
    WriteWave(path, c.format, c.channels, c.rate, frames);
    const std::vector<float> click = ReadWaveFile(path.string(), kDeviceRate, kDecoder);
    // Block formats may round the length up to a whole block.
    ASSERT_GE(click.size(), static_cast<std::size_t>(frames * kDeviceRate / c.rate));
    ASSERT_LE(click.size(), static_cast<std::size_t>(frames * kDeviceRate / c.rate) + kDeviceRate / 20);
    // A quarter and three quarters in, where an adaptive coder has settled.
    const std::size_t quarter = static_cast<std::size_t>(frames * kDeviceRate / c.rate / 4);
    EXPECT_NEAR(click[quarter], 0.5f, c.tolerance);
    EXPECT_NEAR(click[3 * quarter], -0.25f, c.tolerance);
  }
}

// The file that Debian 12's libsndfile never comes back from opening (a
// LIST chunk of a wrong size): the built-in click after the decoder's time,
// and no decoder left behind.
TEST(WaveFile, AFileThatHangsLibsndfileGivesTheBuiltInClickInTime) {
  const TempFolder folder;
  const auto path = folder / "keyclick.wav";
  WriteBytes(path, std::string("RIFF\x06\x60\x16\x9dWAVELIST\x00\x01\xff\xff\xff\xff\xff\xab\xf7\xff\xff\xff\x3c", 29));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(ReadWaveFile(path.string(), kDeviceRate, kDecoder).empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kMaxDecodeMilliseconds + 1000));
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(WaveFile, KeepsAtMostTheLongestClickFromTheFilesFirstMegabyte) {
  const TempFolder folder;
  const auto path = folder / "keyclick.wav";
  // Three seconds: one comes out.
  WriteWave(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 3 * 8000);
  EXPECT_EQ(ReadWaveFile(path.string(), kDeviceRate, kDecoder).size(), kDeviceRate * kMaxClickMilliseconds / 1000u);
  // A second of stereo floats at 384 kHz is 3 MB: only what the first
  // megabyte holds comes out.
  WriteWave(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 384000, 384000);
  const std::vector<float> click = ReadWaveFile(path.string(), kDeviceRate, kDecoder);
  EXPECT_GT(click.size(), 0u);
  EXPECT_LE(click.size(), kMaxWaveFileBytes / (2 * sizeof(float)) * kDeviceRate / 384000);
}

TEST(WaveFile, IsEmptyForWhatIsNotARegularFileOrWithoutTheDecoder) {
  const TempFolder folder;
  const auto pipe = folder / "pipe.wav";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);  // reading it would wait for a writer for ever
  EXPECT_TRUE(ReadWaveFile(pipe.string(), kDeviceRate, kDecoder).empty());
  EXPECT_TRUE(ReadWaveFile(folder.path().string(), kDeviceRate, kDecoder).empty());
  EXPECT_TRUE(ReadWaveFile("/dev/zero", kDeviceRate, kDecoder).empty());
  EXPECT_TRUE(ReadWaveFile((folder / "missing.wav").string(), kDeviceRate, kDecoder).empty());

  const auto good = folder / "keyclick.wav";
  WriteWave(good, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 800);
  EXPECT_EQ(ReadWaveFile(good.string(), 8000, kDecoder).size(), 800u);
  EXPECT_TRUE(ReadWaveFile(good.string(), 8000, folder / "no-decoder").empty());
  EXPECT_TRUE(ReadWaveFile(good.string(), 8000, {}).empty());
  WriteBytes(folder / "not-a-wave.wav", "RIFF but not a sound");
  EXPECT_TRUE(ReadWaveFile((folder / "not-a-wave.wav").string(), 8000, kDecoder).empty());
}

std::string Answer(std::uint32_t rate, const std::vector<float>& samples, const std::string& tail = "") {
  std::string bytes(sizeof rate + samples.size() * sizeof(float), '\0');
  std::memcpy(bytes.data(), &rate, sizeof rate);
  // An empty vector's data() may be null, which memcpy may not be given.
  if (!samples.empty()) std::memcpy(bytes.data() + sizeof rate, samples.data(), samples.size() * sizeof(float));
  return bytes + tail;
}

TEST(WaveFile, MakesTheClickFromTheDecodersAnswerWithoutTrustingIt) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::string answer;
    int sampleRate;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {"as it is", Answer(8000, {0.0f, 0.5f, -1.0f}), 8000, {0.0f, 0.5f, -1.0f}},
      {"twice the rate: each sample twice", Answer(8000, {0.5f, -0.5f}), 16000, {0.5f, 0.5f, -0.5f, -0.5f}},
      {"half the rate: every other", Answer(16000, {0.1f, 0.2f, 0.3f, 0.4f}), 8000, {0.1f, 0.3f}},
      {"past full scale, not a number", Answer(8000, {2.0f, -3.0f, kNaN, kInf, -kInf}), 8000, {1, -1, 0, 1, -1}},
      {"a part of a sample at the end", Answer(8000, {0.25f}, "\x01\x02"), 8000, {0.25f}},
      {"a rate below 1000 Hz", Answer(999, {0.5f}), 8000, {}},
      {"a rate no card plays", Answer(2'000'000, {0.5f}), 8000, {}},
      {"no sample", Answer(8000, {}), 8000, {}},
      {"no rate", std::string("\x40\x1f", 2), 8000, {}},
      {"no device rate", Answer(8000, {0.5f}), 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClickFromDecoded(c.answer, c.sampleRate), c.expected) << c.name;
  // The lowest rate played at a high one: the most samples one can become.
  EXPECT_EQ(ClickFromDecoded(Answer(1000, std::vector<float>(5000, 0.5f)), kDeviceRate).size(),
            kDeviceRate * kMaxClickMilliseconds / 1000u);
}

}  // namespace
