#pragma once
// The windows' first text waits for the system's font configuration
// (fontconfig reads some sixty files of rules and the font caches: about a
// fifth of the start). Begun on a thread of its own before the windows'
// module is loaded, it is ready by the time Qt asks for it, the module's
// load (Qt's libraries) having taken the main thread meanwhile. Qt then
// finds the configuration made: fontconfig keeps one per process and is
// safe to use from several threads. Nothing happens where the library is
// missing. The print mode never starts it.

#include <thread>

class FontConfigAhead {
 public:
  FontConfigAhead();
  // Waits for the thread: fontconfig is not to be left half way at exit.
  ~FontConfigAhead();
  FontConfigAhead(const FontConfigAhead&) = delete;
  FontConfigAhead& operator=(const FontConfigAhead&) = delete;

 private:
  std::thread thread_;
};
