// The sound module: the key click player over Qt Multimedia, loaded by the
// program at its first click.

#include "base/SoundModule.h"
#include "sound/Sound.h"

extern "C" __attribute__((visibility("default"))) SoundPlayer* CreateJargonixSoundPlayer() {
  return new AudioSinkPlayer;
}
