#pragma once
// The key click: played without waiting, a new click cutting off one still
// playing. Silent, without delay or complaint, when there is no sound device
// or the file cannot be played.

#include <memory>
#include <string>

#include "generator/Seam.h"

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Non-zero when the sound was started.
  virtual int PlayWave(const std::string& szWaveFile) = 0;
};

// One audio stream opened at the first click and kept: opening a stream per
// click blocks the window and leaks memory.
class AudioSinkPlayer final : public SoundPlayer {
 public:
  AudioSinkPlayer();
  ~AudioSinkPlayer() override;
  int PlayWave(const std::string& szWaveFile) override;

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
  bool silent_ = false;
};

using Sound = Seam<SoundPlayer, AudioSinkPlayer>;
