#pragma once
// The program's own key click, made by code so that there is no sound file
// to keep in step with it: played when keyclick.wav is missing or unusable.

#include <vector>

// A short, dry key click as mono floats from -1 to 1: a burst of decaying
// noise over a low thump.
std::vector<float> SynthesizedClick(int sampleRate);
