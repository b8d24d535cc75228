#pragma once
// What the user sees of an office that starts: the Writer host calls it on
// its own thread, again and again while the office starts, so that a window
// can show the start and offer to give up. No widgets here: the window that
// implements it lives with the other windows.

#include <chrono>
#include <string>

class OfficeStartWatch {
 public:
  virtual ~OfficeStartWatch() = default;
  // Lets `slice` pass (showing the start on the first call); false when the
  // user gave up.
  virtual bool Waiting(std::chrono::milliseconds slice) = 0;
  // The start is over: the office answers (`connected`), or not.
  virtual void Finished(bool connected) = 0;
  // Something the user should know about the office, in French.
  virtual void Notice(const std::string& text) = 0;
};
