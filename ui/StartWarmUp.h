#pragma once
// Work that Qt does at its first need during the start, done meanwhile on
// threads of their own, so that the main window appears sooner on a
// computer of more than one core: the font database (the first text
// measured waits for it) and the image format plugins (Qt loads them all
// the first time it reads one of its own pictures, the menu bar's extension
// button). Both are Qt's thread-safe paths, the ones painting on a worker
// thread takes. Made after the application, destroyed before it: the
// destructor waits for both.

#include <thread>

class StartWarmUp {
 public:
  StartWarmUp();
  ~StartWarmUp();
  StartWarmUp(const StartWarmUp&) = delete;
  StartWarmUp& operator=(const StartWarmUp&) = delete;

 private:
  std::thread fonts_;
  std::thread imageFormats_;
};
