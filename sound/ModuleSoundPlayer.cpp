#include "sound/ModuleSoundPlayer.h"

#include <dlfcn.h>

#include <cstdio>

namespace {
std::filesystem::path& ModuleFolder() {
  static std::filesystem::path folder;
  return folder;
}
}  // namespace

void ModuleSoundPlayer::SetModuleFolder(std::filesystem::path folder) { ModuleFolder() = std::move(folder); }

ModuleSoundPlayer::ModuleSoundPlayer() = default;
ModuleSoundPlayer::~ModuleSoundPlayer() = default;

int ModuleSoundPlayer::PlayWave(const std::string& szWaveFile) {
  if (!player_ && !loadFailed_) {
    // Never unloaded: the player it made lives until the program ends.
    const std::string module = (ModuleFolder() / kModule).string();
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto create =
        handle ? reinterpret_cast<CreateSoundPlayerFunction>(dlsym(handle, "CreateJargonixSoundPlayer")) : nullptr;
    if (create) player_.reset(create());
    loadFailed_ = !player_;
    if (loadFailed_) std::fprintf(stderr, "word-jargonix: no key click: %s\n", dlerror());
  }
  return player_ ? player_->PlayWave(szWaveFile) : 0;
}
