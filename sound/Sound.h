#pragma once
// The key click player over Qt's audio output, which the sound module
// holds, and the seam from which the program takes its player.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Seam.h"
#include "sound/ModuleSoundPlayer.h"
#include "sound/SoundPlayer.h"

// One audio stream opened at the first click and kept: opening a stream per
// click blocks the window and leaks memory. Fed, it wakes the program and
// the sound server a hundred times a second, so it is suspended after
// kSilenceBeforeRestMs without a click (and at once at Rest) and resumed at
// the next click.
class AudioSinkPlayer final : public SoundPlayer {
 public:
  static constexpr int kSilenceBeforeRestMs = 2000;

  // Click files are read by the wave decoder at waveDecoder (WaveFile.h);
  // without one, every click is the built-in one.
  explicit AudioSinkPlayer(std::filesystem::path waveDecoder = {});
  ~AudioSinkPlayer() override;
  int PlayWave(const std::string& szWaveFile) override;
  void Rest() override;

  // Read by tests: a stream is open and suspended.
  bool resting() const;

 private:
  void RestIfSilent();
  // The click of a file: the built-in one while the file is read, or when
  // it gives none.
  const std::vector<float>& ClickOf(const std::string& szWaveFile);

  struct Stream;
  std::filesystem::path waveDecoder_;
  std::unique_ptr<Stream> stream_;
  bool silent_ = false;
};

// The program's player loads AudioSinkPlayer from the sound module. The main
// window owns it (`Sound::GetOr`), so that it ends before the application
// and Qt's audio do.
using Sound = Seam<SoundPlayer, ModuleSoundPlayer>;
