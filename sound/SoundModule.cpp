// The sound module: the key click player over Qt Multimedia, loaded by the
// program at its first click.

#include <dlfcn.h>

#include <filesystem>

#include "base/SoundModule.h"
#include "sound/Sound.h"
#include "sound/WaveFile.h"

namespace {
// Something of this module's own, whose address says which file it is.
const char kInThisModule = 0;
}  // namespace

extern "C" __attribute__((visibility("default"))) SoundPlayer* CreateJargonixSoundPlayer() {
  // The wave decoder is installed beside the module.
  Dl_info module{};
  std::filesystem::path decoder;
  if (dladdr(&kInThisModule, &module) != 0 && module.dli_fname)
    decoder = std::filesystem::path(module.dli_fname).parent_path() / kWaveDecoder;
  return new AudioSinkPlayer(decoder);
}
