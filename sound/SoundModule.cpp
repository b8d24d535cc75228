// The sound module: the key click player over Qt Multimedia, loaded by the
// program at its first click.

#include <filesystem>

#include "base/SoundModule.h"
#include "sound/Sound.h"
#include "sound/WaveFile.h"

extern "C" __attribute__((visibility("default"))) SoundPlayer* CreateJargonixSoundPlayer(const char* moduleFolder) {
  return new AudioSinkPlayer(std::filesystem::path(moduleFolder) / kWaveDecoder);
}
