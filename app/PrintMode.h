#pragma once
// The print mode: the text of a Turbo run of N sentences, on standard output,
// without any window.

#include <cstdint>
#include <cstdio>
#include <filesystem>

class RandomSource;

struct PrintRequest {
  long sentences = 1;
  std::filesystem::path expressionsFile;
};

// Loads the lists as the program does (a missing file gets the defaults
// written; a file that cannot be read is told on err and left alone), then
// writes the sentences in UTF-8. Returns the exit status.
int RunPrintMode(const PrintRequest& request, RandomSource& random, std::FILE* out, std::FILE* err = stderr);
