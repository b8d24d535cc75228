#pragma once
// The key click file: any wave libsndfile reads, read into mono floats from
// -1 to 1 at the rate the sound device plays. No Qt, no widgets.
//
// The file is the user's to replace, so it is read with limits: only its
// first kMaxWaveFileBytes, and at most kMaxClickMilliseconds of sound come
// out of it. A click is cut off by the next one anyway; without the limits a
// few megabytes of 8-bit wave at a low rate would become a gigabyte of
// samples at the device's rate.
//
// libsndfile never comes back from opening some broken files (Debian 12's
// 1.2.0 spins for ever on a wave whose LIST chunk has a wrong size), so it
// reads the file in a process of its own, the wave decoder
// (WaveDecoderMain.cpp), which is killed when it takes longer than
// kMaxDecodeMilliseconds: such a file costs that wait once, then gives the
// built-in click, never a hung program.

#include <sys/types.h>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileDescriptor.h"

inline constexpr std::size_t kMaxWaveFileBytes = 1024 * 1024;
inline constexpr int kMaxClickMilliseconds = 1000;
inline constexpr int kMaxDecodeMilliseconds = 1500;

// The decoder's file name, installed beside the sound module.
inline constexpr const char* kWaveDecoder = "jargonix-wave-decoder";

// What the decoder writes on its standard output: the file's rate, then the
// first channel's samples at that rate, at most kMaxClickMilliseconds of
// them, all in the machine's byte order.
struct DecodedWaveHeader {
  std::uint32_t rate;
};

// The click from the decoder's answer, converted to sampleRate by taking the
// nearest sample, each sample kept within [-1, 1] (floating-point waves may
// hold more, or not-a-number). Empty when the answer holds no sound: no
// rate, a rate below 1000 Hz, no sample. The answer is not trusted: it came
// from a process that read a hostile file.
std::vector<float> ClickFromDecoded(std::string_view answer, int sampleRate);

// A click file being read by the wave decoder at `decoder`, which runs
// meanwhile: the typing goes on with the built-in click until it answers.
class WaveDecoding {
 public:
  // Starts the decoder on the file: none for a missing file or one that is
  // not a regular file (a pipe would block the typing).
  WaveDecoding(const std::string& path, const std::filesystem::path& decoder);
  // Kills a decoder that is still reading.
  ~WaveDecoding() { Kill(); }
  WaveDecoding(const WaveDecoding&) = delete;
  WaveDecoding& operator=(const WaveDecoding&) = delete;

  // Without waiting: the click (ClickFromDecoded; empty when the file gave
  // none, the decoder failed or was missing) once the decoder has ended, or
  // has been killed at kMaxDecodeMilliseconds after the start; nothing while
  // it still reads.
  std::optional<std::vector<float>> TryClick(int sampleRate);

 private:
  void Kill();

  // The decoder's answer, written into a file in memory: read once it has
  // ended, whatever its length.
  FileDescriptor answer_;
  pid_t decoder_ = 0;  // 0 once ended
  std::chrono::steady_clock::time_point deadline_;
};
