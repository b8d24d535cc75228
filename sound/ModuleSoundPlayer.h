#pragma once
// The key click player that the program uses: the audio libraries (Qt
// Multimedia and the sound server's) cost a sixth of the start, so they
// live in a module of their own, loaded at the first click. Silent when the
// module cannot be loaded, as the player is without a sound device.

#include <filesystem>
#include <memory>
#include <string>

#include "sound/SoundPlayer.h"

class ModuleSoundPlayer final : public SoundPlayer {
 public:
  // Where the program's modules live; set once at start.
  static void SetModuleFolder(std::filesystem::path folder) { moduleFolder_ = std::move(folder); }

  int PlayWave(const std::string& szWaveFile) override;
  void Rest() override;

 private:
  static inline std::filesystem::path moduleFolder_;
  std::unique_ptr<SoundPlayer> player_;
  bool loadFailed_ = false;
};
