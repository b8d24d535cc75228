#pragma once
// The samples of a click, as mono floats from -1 to 1 at a given rate: read
// from a PCM wave file, or the program's own click when there is none.

#include <string>
#include <vector>

// Empty when the file is missing or not a PCM wave of 8, 16 or 32 bits.
std::vector<float> ReadWaveFile(const std::string& path, int sampleRate);

// A short, dry key click: a burst of decaying noise over a low thump.
std::vector<float> SynthesizedClick(int sampleRate);
