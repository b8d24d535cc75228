#pragma once
// The windowed program, built as a module that the executable loads only
// when it needs a window: the print mode then starts without paying for the
// GUI libraries.

#include <cstdint>

extern "C" {

struct JargonixGuiRequest {
  const char* expressionsFile;  // the lists
  const char* keyClickFile;     // the key click's wave file (may be missing)
  const char* moduleFolder;     // where the program's modules live
  const char* host;             // the document host, already checked
  bool hasSeed;
  std::uint64_t seed;
  std::uint64_t window;  // the keyboard host's window, 0 to have the user click it
};

// Runs the program's windows; returns the exit status.
int RunJargonixGui(int argc, char** argv, const JargonixGuiRequest* request);

typedef int (*RunJargonixGuiFunction)(int, char**, const JargonixGuiRequest*);
}
