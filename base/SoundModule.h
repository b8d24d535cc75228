#pragma once
// The key click player lives in a module of its own, linked to Qt
// Multimedia: the program loads it at the first click. No Qt header here.

class SoundPlayer;

// The module's file name, among the program's modules.
inline constexpr const char* kSoundModule = "libjargonix-sound.so";
// What it exports: a new player, which the caller deletes. `moduleFolder` is
// the folder of the program's modules, where the wave decoder is installed.
inline constexpr const char* kCreateSoundPlayerFunction = "CreateJargonixSoundPlayer";

extern "C" {
typedef SoundPlayer* (*CreateSoundPlayerFunction)(const char* moduleFolder);
}
