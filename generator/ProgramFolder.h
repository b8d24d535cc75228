#pragma once
#include <filesystem>

// The folder that holds the running program file, where pipeau.ini and
// keyclick.wav live.
std::filesystem::path ProgramFolder();
