#pragma once
// The key click file: a PCM wave read into mono floats from -1 to 1 at the
// rate the sound device plays. No Qt, no widgets.
//
// The file is the user's to replace, so it is read with limits: only its
// first kMaxWaveFileBytes, and at most kMaxClickMilliseconds of sound come
// out of it. A click is cut off by the next one anyway; without the limits a
// few megabytes of 8-bit wave at a low rate would become a gigabyte of
// samples at the device's rate.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxWaveFileBytes = 1024 * 1024;
inline constexpr int kMaxClickMilliseconds = 1000;

// The first channel of a RIFF/WAVE image of 8, 16 or 32-bit PCM, converted
// to sampleRate by taking the nearest sample. A data chunk cut short keeps
// the whole frames that are there. Empty when the bytes are not such a wave.
std::vector<float> DecodeWave(std::string_view bytes, int sampleRate);

// DecodeWave over the start of a file. Empty when the file is missing, not a
// regular file (a pipe would block the typing) or not a wave it can play.
std::vector<float> ReadWaveFile(const std::string& path, int sampleRate);
