// The key click reader over valid and malformed wave images, and the limits
// that keep a large or odd keyclick.wav from hurting the typing.

#include "sound/WaveFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

std::string Le(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// A chunk as it is in the file: id, size, body, pad byte when odd.
std::string Chunk(const std::string& id, const std::string& body, std::uint32_t declared = 0) {
  std::string out = id + Le(declared ? declared : static_cast<std::uint32_t>(body.size()), 4) + body;
  if (body.size() % 2) out += '\0';
  return out;
}

std::string Fmt(int format, int channels, int rate, int bits) {
  const int block = channels * bits / 8;
  return Chunk("fmt ",
               Le(format, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) + Le(bits, 2));
}

std::string Riff(const std::string& chunks) {
  return "RIFF" + Le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::string Pcm16(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += Le(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
  return out;
}

struct Case {
  const char* name;
  std::string bytes;
  int sampleRate;
  std::vector<float> expected;
};

TEST(WaveFile, DecodesTheWavesItCanPlayAndNothingElse) {
  const std::string mono16 = Fmt(1, 1, 8000, 16);
  const std::vector<Case> cases = {
      {"16-bit mono", Riff(mono16 + Chunk("data", Pcm16({0, 16384, -32768}))), 8000, {0.0f, 0.5f, -1.0f}},
      {"8-bit mono",
       Riff(Fmt(1, 1, 8000, 8) + Chunk("data", std::string("\x00\x80\xC0", 3))),
       8000,
       {-1.0f, 0.0f, 0.5f}},
      {"32-bit mono",
       Riff(Fmt(1, 1, 8000, 32) + Chunk("data", Le(0x40000000u, 4) + Le(0x80000000u, 4))),
       8000,
       {0.5f, -1.0f}},
      {"stereo keeps the first channel",
       Riff(Fmt(1, 2, 8000, 16) + Chunk("data", Pcm16({16384, 0, -16384, 0}))),
       8000,
       {0.5f, -0.5f}},
      {"twice the rate repeats each sample",
       Riff(mono16 + Chunk("data", Pcm16({16384, -16384}))),
       16000,
       {0.5f, 0.5f, -0.5f, -0.5f}},
      {"half the rate skips every other",
       Riff(mono16 + Chunk("data", Pcm16({16384, 0, -16384, 0}))),
       4000,
       {0.5f, -0.5f}},
      {"an odd-sized chunk before fmt, with its pad byte",
       Riff(Chunk("LIST", "abc") + mono16 + Chunk("data", Pcm16({16384}))),
       8000,
       {0.5f}},
      {"data cut short keeps what is there",
       Riff(mono16 + Chunk("data", Pcm16({16384, -16384}), 1000)),
       8000,
       {0.5f, -0.5f}},
      {"a half frame at the end is dropped", Riff(mono16 + Chunk("data", Pcm16({16384}) + "\x01")), 8000, {0.5f}},
      {"a chunk after data is skipped",
       Riff(mono16 + Chunk("data", Pcm16({16384})) + Chunk("LIST", "x")),
       8000,
       {0.5f}},

      {"nothing", "", 8000, {}},
      {"a RIFF cut in its header", "RIFF\x10\x00", 8000, {}},
      {"not RIFF", "RIFX" + Riff(mono16 + Chunk("data", Pcm16({1}))).substr(4), 8000, {}},
      {"not WAVE", "RIFF" + Le(4, 4) + "AVI " + mono16 + Chunk("data", Pcm16({1})), 8000, {}},
      {"no fmt", Riff(Chunk("data", Pcm16({16384}))), 8000, {}},
      {"no data", Riff(mono16), 8000, {}},
      {"empty data", Riff(mono16 + Chunk("data", "")), 8000, {}},
      {"floating point samples", Riff(Fmt(3, 1, 8000, 32) + Chunk("data", Le(0, 4))), 8000, {}},
      {"24-bit samples", Riff(Fmt(1, 1, 8000, 24) + Chunk("data", std::string(6, '\0'))), 8000, {}},
      {"no channel", Riff(Fmt(1, 0, 8000, 16) + Chunk("data", Pcm16({1}))), 8000, {}},
      {"a rate below 1000 Hz", Riff(Fmt(1, 1, 999, 16) + Chunk("data", Pcm16({1}))), 8000, {}},
      {"fmt too short", Riff(Chunk("fmt ", mono16.substr(8, 14)) + Chunk("data", Pcm16({1}))), 8000, {}},
      {"fmt larger than the file",
       Riff(Chunk("fmt ", mono16.substr(8), 0xFFFFFFF0u) + Chunk("data", Pcm16({1}))),
       8000,
       {}},
      {"a huge chunk before fmt",
       Riff(Chunk("junk", "ab", 0xFFFFFFFFu) + mono16 + Chunk("data", Pcm16({1}))),
       8000,
       {}},
      {"no device rate", Riff(mono16 + Chunk("data", Pcm16({16384}))), 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeWave(c.bytes, c.sampleRate), c.expected) << c.name;
}

TEST(WaveFile, KeepsAtMostTheLongestClick) {
  // 8-bit at the lowest rate played at a high one: the most samples a byte
  // can become.
  const std::string wave = Riff(Fmt(1, 1, 1000, 8) + Chunk("data", std::string(kMaxWaveFileBytes, '\x80')));
  EXPECT_EQ(DecodeWave(wave, 48000).size(), 48000u * kMaxClickMilliseconds / 1000);
}

TEST(WaveFile, ReadsTheStartOfALargeFileOnly) {
  TempFolder folder;
  const auto big = folder / "keyclick.wav";
  WriteBytes(big, Riff(Fmt(1, 1, 1000, 8) + Chunk("data", std::string(5 * 1024 * 1024, '\xC0'))));
  const std::vector<float> samples = ReadWaveFile(big.string(), 48000);
  ASSERT_EQ(samples.size(), 48000u * kMaxClickMilliseconds / 1000);
  EXPECT_EQ(samples.back(), 0.5f);
}

TEST(WaveFile, IsEmptyForWhatIsNotARegularFile) {
  TempFolder folder;
  const auto pipe = folder / "pipe.wav";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);  // reading it would wait for a writer for ever
  EXPECT_TRUE(ReadWaveFile(pipe.string(), 48000).empty());
  EXPECT_TRUE(ReadWaveFile(folder.path().string(), 48000).empty());
  EXPECT_TRUE(ReadWaveFile((folder / "missing.wav").string(), 48000).empty());

  const auto good = folder / "keyclick.wav";
  WriteBytes(good, Riff(Fmt(1, 1, 8000, 16) + Chunk("data", Pcm16({16384}))));
  EXPECT_EQ(ReadWaveFile(good.string(), 8000), std::vector<float>{0.5f});
}

}  // namespace
