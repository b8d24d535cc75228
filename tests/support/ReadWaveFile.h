#pragma once
// The click of a file as the decoder gives it, waited for (the player never
// waits: it plays the built-in click meanwhile). Empty when the file is
// missing, not a regular file, not a wave libsndfile reads, or when the
// decoder is missing, fails or takes too long.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "sound/WaveFile.h"

inline std::vector<float> ReadWaveFile(const std::string& path, int sampleRate, const std::filesystem::path& decoder) {
  WaveDecoding decoding(path, decoder);
  for (;;) {
    if (auto click = decoding.TryClick(sampleRate)) return std::move(*click);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
