#pragma once
// What the user sees while the keyboard host waits for them (the click that
// chooses the window): the main window shows the notice and stays alive. No
// widgets here: the window that implements it lives with the other windows.

#include <chrono>
#include <functional>
#include <string>

class KeyboardWatch {
 public:
  virtual ~KeyboardWatch() = default;
  // Shows `notice` (French, UTF-8) and lets `slice` pass with the windows
  // answering; false when the program is ending.
  virtual bool Waiting(const std::string& notice, std::chrono::milliseconds slice) = 0;
  // Calls `call` once, `delay` from now, from the windows' event loop.
  virtual void After(std::chrono::milliseconds delay, std::function<void()> call) = 0;
  // Whether one of the program's own windows has the keyboard (where the
  // session tells nobody else which window has it: Wayland).
  virtual bool OursHasFocus() { return false; }
  // Keys of ours just went to the compositor, which gives them to whichever
  // window has the keyboard when it reads them: one of ours, when the user
  // clicked it meanwhile. Such keys must not act on our windows.
  virtual void KeysSent() {}
};
