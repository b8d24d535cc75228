/*
 * Loads the real player from the sound module at the first PlayWave and passes clicks and rests on
 * to it. A failed load is remembered, so later clicks return 0 at once and are never retried.
 */
#include "sound/ModuleSoundPlayer.h"

#include <cstdio>

#include "base/SoundModule.h"
#include "loader/ModuleLoader.h"

int ModuleSoundPlayer::PlayWave(const std::string& szWaveFile) {
  if (!player_ && !loadFailed_) {
    std::string why;
    const auto create =
        LoadModuleFunction<CreateSoundPlayerFunction>(moduleFolder_ / kSoundModule, kCreateSoundPlayerFunction, why);
    if (create) player_.reset(create(moduleFolder_.c_str()));
    loadFailed_ = !player_;
    if (loadFailed_) std::fprintf(stderr, "word-jargonix: no key click: %s\n", why.c_str());
  }
  return player_ ? player_->PlayWave(szWaveFile) : 0;
}

void ModuleSoundPlayer::Rest() {
  if (player_) player_->Rest();
}
