#pragma once
// The key click: played without waiting, a new click cutting off one still
// playing. Silent, without delay or complaint, when there is no sound device
// or the file cannot be played.

#include <string>

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Non-zero when the sound was started.
  virtual int PlayWave(const std::string& szWaveFile) = 0;
  // No click for a while (the typing stopped or paused, the click switched
  // off): the sound device may rest until the next PlayWave, which still
  // plays its click.
  virtual void Rest() {}
};
